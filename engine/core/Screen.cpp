#include "engine/core/Screen.h"

#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"

namespace eng {

namespace {
// Kept per engine, so that every test starts from the default size.
struct ScreenState : System {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    // Negative: the surface is the screen itself.
    int surfaceWidth = -1, surfaceHeight = -1;
    int originX = 0, originY = 0;
};

// Reading never creates the state: systems may ask for the size while the engine walks its
// list of systems.
const ScreenState* Find() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->FindSystem<ScreenState>() : nullptr;
}
}  // namespace

int Screen::Width() {
    const ScreenState* s = Find();
    return s ? s->width : kDefaultWidth;
}

int Screen::Height() {
    const ScreenState* s = Find();
    return s ? s->height : kDefaultHeight;
}

void Screen::SetSize(int width, int height) {
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("Screen::SetSize: the size must be positive, got " + std::to_string(width) + "x" +
                                    std::to_string(height));
    auto& s = Engine::Current().GetSystem<ScreenState>();
    s.width = width;
    s.height = height;
}

int Screen::SurfaceWidth() {
    const ScreenState* s = Find();
    return s && s->surfaceWidth > 0 ? s->surfaceWidth : Width();
}

int Screen::SurfaceHeight() {
    const ScreenState* s = Find();
    return s && s->surfaceHeight > 0 ? s->surfaceHeight : Height();
}

int Screen::OriginX() {
    const ScreenState* s = Find();
    return s && s->surfaceWidth > 0 ? s->originX : 0;
}

int Screen::OriginY() {
    const ScreenState* s = Find();
    return s && s->surfaceWidth > 0 ? s->originY : 0;
}

void Screen::SetSurface(int surfaceWidth, int surfaceHeight, int originX, int originY, int width, int height) {
    SetSize(width, height);
    auto& s = Engine::Current().GetSystem<ScreenState>();
    s.surfaceWidth = surfaceWidth;
    s.surfaceHeight = surfaceHeight;
    s.originX = originX;
    s.originY = originY;
}

}  // namespace eng
