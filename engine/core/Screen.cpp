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

}  // namespace eng
