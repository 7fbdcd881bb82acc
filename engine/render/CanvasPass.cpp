#include "engine/render/CanvasPass.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Assets.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/render/Font.h"
#include "engine/render/ImageFill.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eng {

namespace {
// What a button that cannot be pressed looks like: greyed and half see-through.
constexpr glm::vec4 kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};

UiRect FromScreen(const Rect& r) {
    return {r.min.x, static_cast<float>(Screen::Height()) - r.min.y - r.size.y, r.size.x, r.size.y};
}

TextAlign Horizontal(Text::Alignment a) {
    return static_cast<TextAlign>(static_cast<int>(a) % 3);
}
TextAlign Vertical(Text::Alignment a) {
    return static_cast<TextAlign>(static_cast<int>(a) / 3);
}
}  // namespace

void CanvasPass::Draw() {
    mWidgets = 0;
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return;
    std::vector<Canvas*> canvases;
    for (Canvas* c : engine->FindObjectsOfType<Canvas>())
        if (c->IsRoot() && c->Enabled()) canvases.push_back(c);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortOrder() < b->SortOrder(); });
    // One pass down each canvas, as the event system lays it out, but with the places things
    // have now, after this frame's tweens and motions.
    for (Canvas* c : canvases) {
        c->Sync();
        DrawTree(c->GetObject(), c->LocalRect(), c->GetTransform().LocalToWorld());
    }
}

void CanvasPass::DrawTree(SceneObject* object, const Rect& rect, const glm::mat4& world) {
    if (!object->ActiveInHierarchy()) return;
    const Button* button = object->GetComponent<Button>();
    const bool dimmed = button && button->Enabled() && !button->Interactable();
    const float scale = glm::length(glm::vec3(world[1]));
    const UiRect r = FromScreen(RectTransform::Bounds(rect, world));
    for (Graphic* g : object->GetComponents<Graphic>()) {
        if (!g->Enabled()) continue;
        const glm::vec4 color = dimmed ? g->Color() * kDisabledTint : g->Color();
        if (auto* image = dynamic_cast<Image*>(g)) DrawImage(*image, r, color);
        if (auto* text = dynamic_cast<Text*>(g)) DrawText(*text, r, color, scale);
        ++mWidgets;
    }
    for (SceneObject* child : object->Children()) {
        auto* childTransform = child->GetComponent<RectTransform>();
        const Rect childRect = childTransform ? childTransform->SyncWithin(rect) : Rect{-rect.size * 0.5f, rect.size};
        DrawTree(child, childRect, world * child->GetTransform().LocalMatrix());
    }
}

void CanvasPass::DrawImage(Image& image, const UiRect& rect, const glm::vec4& color) {
    const GlTexture* texture = image.Picture().empty() ? nullptr : Picture(image.Picture());
    if (image.FillAmount() >= 1.0f) {
        mUi.Quad(rect, color, texture);
        return;
    }
    mUi.Fan(FilledShape(rect, image.GetFillMethod(), image.FillAmount()), color, texture);
}

void CanvasPass::DrawText(Text& text, const UiRect& rect, const glm::vec4& color, float scale) {
    if (!mFont || text.GetText().empty()) return;
    // The size on the screen follows the canvas's scale and any pop-in scaling of the widget.
    const int px = static_cast<int>(std::lround(static_cast<float>(text.FontSize()) * scale));
    if (px < 1) return;
    TextStyle style;
    style.pixelHeight = px;
    style.horizontal = Horizontal(text.GetAlignment());
    style.vertical = Vertical(text.GetAlignment());
    style.wrap = true;
    mUi.Text(*mFont, LayoutText(*mFont, text.GetText(), {rect.x, rect.y, rect.width, rect.height}, style), color);
}

const GlTexture* CanvasPass::Picture(const std::string& path) {
    auto it = mPictures.find(path);
    if (it != mPictures.end()) return it->second.get();
    if (mUnreadable.count(path)) return nullptr;
    try {
        return (mPictures[path] = std::make_unique<GlTexture>(GlTexture::FromFile(Assets::Path(path)))).get();
    } catch (const std::exception& e) {
        mUnreadable.insert(path);
        Log::Error(e.what());
        return nullptr;
    }
}

}  // namespace eng
