#pragma once
// Draws the UI: every active root canvas in sort order, each one's widgets in hierarchy order
// (a parent before its children, earlier siblings first), which is also the order the event
// system takes as "topmost". Images show their picture (or colour) with its fill amount,
// texts are laid out in their rectangles at their size on the screen. A button's look (dimmed
// when it cannot be pressed, sunk while held, lit under the mouse) covers its whole subtree.
// Particle effects on a canvas are drawn where they stand in the hierarchy, over what came
// before them.
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/render/GlTexture.h"
#include "engine/render/UiPass.h"
#include "engine/ui/Rect.h"

namespace eng {

class Font;
class SceneObject;
class Image;
class Text;

class CanvasPass {
public:
    CanvasPass(UiPass& ui, Font* font) : mUi(ui), mFont(font) {}
    void Draw();
    size_t LastWidgetCount() const { return mWidgets; }

private:
    // `rect`: the object's rectangle in its own space; `world`: its transform to the screen;
    // `tint`: the colour factor its buttons' looks pass down.
    void DrawTree(SceneObject* object, const Rect& rect, const glm::mat4& world, glm::vec4 tint);
    // `scale`: screen pixels per canvas unit where the image stands.
    void DrawImage(Image& image, const UiRect& rect, const glm::vec4& color, float scale);
    void DrawTurnedImage(Image& image, const UiRect& rect, float turn, const glm::vec4& color);
    // `scale`: screen pixels per canvas unit where the text stands.
    void DrawText(Text& text, const UiRect& rect, const glm::vec4& color, float scale);
    // A picture under assets/, loaded once (an SVG once per size it is drawn at, see
    // SvgRasterSize); null (and logged once) when it cannot be read.
    const GlTexture* Picture(const std::string& path, int svgSize);
    // The image's picture at the size `rect` shows it; null when it has none.
    const GlTexture* PictureOf(const Image& image, const UiRect& rect);

    UiPass& mUi;
    Font* mFont;
    std::map<std::string, std::unique_ptr<GlTexture>> mPictures;
    std::set<std::string> mUnreadable;
    size_t mWidgets = 0;
};

}  // namespace eng
