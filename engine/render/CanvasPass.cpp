#include "engine/render/CanvasPass.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/ParticleEffect.h"
#include "engine/base/Assets.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/render/Font.h"
#include "engine/render/ImageFill.h"
#include "engine/render/SkinDraw.h"
#include "engine/render/SvgRaster.h"
#include "engine/render/TextLayout.h"
#include "engine/render/UiParticles.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eng {

namespace {
// What a button that cannot be pressed looks like: greyed and half see-through.
constexpr glm::vec4 kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};
// A held button sinks a little and darkens; one under the mouse lights up.
constexpr glm::vec4 kPressedTint{0.82f, 0.82f, 0.82f, 1};
constexpr float kPressedScale = 0.94f;
constexpr glm::vec4 kHoverTint{1.1f, 1.1f, 1.1f, 1};

bool IsSvg(const std::string& path) {
    return path.size() > 4 && path.compare(path.size() - 4, 4, ".svg") == 0;
}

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
        DrawTree(c->GetObject(), c->LocalRect(), c->GetTransform().LocalToWorld(), glm::vec4(1));
    }
}

void CanvasPass::DrawTree(SceneObject* object, const Rect& rect, const glm::mat4& parentWorld, glm::vec4 tint) {
    if (!object->ActiveInHierarchy()) return;
    glm::mat4 world = parentWorld;
    if (const Button* button = object->GetComponent<Button>(); button && button->Enabled()) {
        // The button's look covers its label and icons too, so it passes down the tree.
        if (!button->Interactable()) {
            tint *= kDisabledTint;
        } else if (EventSystem::IsHeld(object)) {
            tint *= kPressedTint;
            const glm::vec3 centre(rect.min + rect.size * 0.5f, 0);
            world = glm::scale(glm::translate(world, centre), glm::vec3(kPressedScale, kPressedScale, 1));
            world = glm::translate(world, -centre);
        } else if (EventSystem::IsHovered(object)) {
            tint *= kHoverTint;
        }
    }
    const float scale = glm::length(glm::vec3(world[1]));
    const UiRect r = FromScreen(RectTransform::Bounds(rect, world));
    // A turn in the screen's plane (a spinner) is drawn as a turn; a flip about x or y (a coin
    // turning on a panel) reads well enough as the narrowing of its bounds.
    const glm::vec2 axisX(world[0]), axisY(world[1]);
    const float turn = std::atan2(axisX.y, axisX.x);
    const bool turned = std::abs(turn) > 1e-4f;
    for (Graphic* g : object->GetComponents<Graphic>()) {
        if (!g->Enabled()) continue;
        const glm::vec4 color = glm::min(g->Color() * tint, glm::vec4(1));
        auto* image = dynamic_cast<Image*>(g);
        if (image && turned && image->GetSkin().Plain()) {
            const glm::vec2 centre(world * glm::vec4(rect.min + rect.size * 0.5f, 0, 1));
            const glm::vec2 size(glm::length(axisX) * rect.size.x, glm::length(axisY) * rect.size.y);
            DrawTurnedImage(*image, FromScreen(Rect{centre - size * 0.5f, size}), turn, color);
        } else if (image) {
            DrawImage(*image, r, color, scale);
        }
        if (auto* text = dynamic_cast<Text*>(g)) DrawText(*text, r, color, scale);
        ++mWidgets;
    }
    if (const auto* effect = object->GetComponent<ParticleEffect>(); effect && effect->Enabled() && effect->isPlaying())
        DrawUiParticles(mUi, *effect, scale);
    for (SceneObject* child : object->Children()) {
        auto* childTransform = child->GetComponent<RectTransform>();
        const Rect childRect = childTransform ? childTransform->SyncWithin(rect) : Rect{-rect.size * 0.5f, rect.size};
        DrawTree(child, childRect, world * child->GetTransform().LocalMatrix(), tint);
    }
}

void CanvasPass::DrawImage(Image& image, const UiRect& rect, const glm::vec4& color, float scale) {
    const GlTexture* texture = PictureOf(image, rect);
    const Skin& skin = image.GetSkin();
    const float fill = image.FillAmount();
    if (skin.Plain()) {
        if (fill >= 1.0f)
            mUi.Quad(rect, color, texture);
        else
            mUi.Fan(FilledShape(rect, image.GetFillMethod(), fill), color, texture);
        return;
    }
    if (fill >= 1.0f) {
        DrawSkinned(mUi, rect, skin, scale, color, texture);
    } else if (image.GetFillMethod() == Image::FillMethod::Radial) {
        const std::vector<UiPass::Point> fan = FilledShape(rect, Image::FillMethod::Radial, fill);
        DrawSkinned(mUi, rect, skin, scale, color, texture, &fan);
    } else if (fill > 0.0f) {
        // A bar keeps its rounded ends as it fills: the box shrinks rather than being cut.
        UiRect part = rect;
        if (image.GetFillMethod() == Image::FillMethod::Horizontal) {
            part.width *= fill;
        } else {
            part.y += part.height * (1 - fill);
            part.height *= fill;
        }
        DrawSkinned(mUi, part, skin, scale, color, texture);
    }
}

void CanvasPass::DrawTurnedImage(Image& image, const UiRect& rect, float turn, const glm::vec4& color) {
    const GlTexture* texture = PictureOf(image, rect);
    std::vector<UiPass::Point> shape = FilledShape(rect, image.GetFillMethod(), image.FillAmount());
    TurnShape(shape, rect, turn);
    if (!shape.empty()) mUi.Fan(shape, color, texture);
}

void CanvasPass::DrawText(Text& text, const UiRect& rect, const glm::vec4& color, float scale) {
    if (!mFont || text.GetText().empty()) return;
    // The size on the screen follows the canvas's scale and any pop-in scaling of the widget,
    // rounded down: widths grow with the size, so a text fitted to its rectangle in canvas units
    // stays inside it on the screen (rounded up, a tight fit wrapped its last character).
    const int px = static_cast<int>(std::floor(static_cast<float>(text.LaidOutFontSize()) * scale));
    if (px < 1) return;
    TextStyle style;
    style.pixelHeight = px;
    style.horizontal = Horizontal(text.GetAlignment());
    style.vertical = Vertical(text.GetAlignment());
    style.wrap = true;
    const TextLayout layout = LayoutText(*mFont, text.GetText(), {rect.x, rect.y, rect.width, rect.height}, style);
    if (text.Shadow()) {
        TextLayout shadow = layout;
        const float d = std::max(1.0f, static_cast<float>(px) * 0.06f);
        for (PlacedGlyph& g : shadow.glyphs) {
            g.x0 += d, g.x1 += d;
            g.y0 += d, g.y1 += d;
        }
        mUi.Text(*mFont, shadow, {0, 0, 0, 0.45f * color.a});
    }
    mUi.Text(*mFont, layout, color);
}

const GlTexture* CanvasPass::PictureOf(const Image& image, const UiRect& rect) {
    const std::string& picture = image.Picture();
    return picture.empty() ? nullptr : Picture(picture, SvgRasterSize(std::max(rect.width, rect.height)));
}

const GlTexture* CanvasPass::Picture(const std::string& path, int svgSize) {
    const bool svg = IsSvg(path);
    const std::string key = svg ? path + "@" + std::to_string(svgSize) : path;
    auto it = mPictures.find(key);
    if (it != mPictures.end()) return it->second.get();
    if (mUnreadable.count(path)) return nullptr;
    try {
        if (svg) {
            const RgbaPixels p = RasteriseSvg(Assets::Path(path), svgSize, svgSize);
            return (mPictures[key] =
                        std::make_unique<GlTexture>(GlTexture::Kind::Rgba, p.width, p.height, p.pixels.data()))
                .get();
        }
        return (mPictures[key] = std::make_unique<GlTexture>(GlTexture::FromFile(Assets::Path(path)))).get();
    } catch (const std::exception& e) {
        mUnreadable.insert(path);
        Log::Error(LogCategory::Render, e.what());
        return nullptr;
    }
}

}  // namespace eng
