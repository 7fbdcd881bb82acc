#pragma once
// Draws the UI: every active root canvas in sort order, each one's widgets in hierarchy order
// (a parent before its children, earlier siblings first), which is also the order the event
// system takes as "topmost". Images show their picture (or colour) with its fill amount,
// texts are laid out in their rectangles at their size on the screen, and a button that is
// not interactable is drawn dimmed.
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
    // `rect`: the object's rectangle in its own space; `world`: its transform to the screen.
    void DrawTree(SceneObject* object, const Rect& rect, const glm::mat4& world);
    void DrawImage(Image& image, const UiRect& rect, const glm::vec4& color);
    // `scale`: screen pixels per canvas unit where the text stands.
    void DrawText(Text& text, const UiRect& rect, const glm::vec4& color, float scale);
    // A picture under assets/, loaded once; null (and logged once) when it cannot be read.
    const GlTexture* Picture(const std::string& path);

    UiPass& mUi;
    Font* mFont;
    std::map<std::string, std::unique_ptr<GlTexture>> mPictures;
    std::set<std::string> mUnreadable;
    size_t mWidgets = 0;
};

}  // namespace eng
