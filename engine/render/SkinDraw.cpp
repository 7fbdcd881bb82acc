#include "engine/render/SkinDraw.h"

namespace eng {

UiShape ShapeOf(const UiRect& r, const Skin& skin, float scale) {
    UiShape s;
    s.centre = {r.x + r.width / 2, r.y + r.height / 2};
    s.half = {r.width / 2, r.height / 2};
    s.radius = skin.cornerRadius * scale;
    s.soft = 1.0f;
    s.outline = skin.outlineWidth * scale;
    s.outlineColor = skin.outlineColor;
    s.shade = skin.shade;
    return s;
}

void DrawSkinned(UiPass& ui, const UiRect& r, const Skin& skin, float scale, const glm::vec4& color,
                 const GlTexture* texture, const std::vector<UiPass::Point>* fan) {
    if (skin.HasShadow() && !fan) {
        // The shadow is the same box moved and blurred; its quad is as large as the soft edge
        // reaches. Screen y runs down, the offset's y up.
        const float blur = skin.shadowSize * scale;
        const glm::vec2 offset{skin.shadowOffset.x * scale, -skin.shadowOffset.y * scale};
        UiShape shadow = ShapeOf(r, skin, scale);
        shadow.centre += offset;
        shadow.soft = blur;
        shadow.outline = 0;
        shadow.shade = 0;
        ui.Quad(UiPass::Reach(shadow), skin.shadowColor * glm::vec4(1, 1, 1, color.a), nullptr, {0, 0, 1, 1}, &shadow);
    }
    const UiShape shape = ShapeOf(r, skin, scale);
    if (fan)
        ui.Fan(*fan, color, texture, &shape);
    else
        ui.Quad(r, color, texture, {0, 0, 1, 1}, &shape);
}

}  // namespace eng
