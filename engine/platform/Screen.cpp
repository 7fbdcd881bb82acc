#include "engine/platform/Screen.h"

#include <algorithm>

namespace eng {

namespace {
struct ScreenState {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    float pixelScale = 1.0f;
};
ScreenState& State() {
    static ScreenState s;
    return s;
}
}  // namespace

int Screen::Width() {
    return State().width;
}
int Screen::Height() {
    return State().height;
}
float Screen::PixelScale() {
    return State().pixelScale;
}

void Screen::SetSize(int width, int height, float pixelScale) {
    // A minimised window may report zero; keep the maths away from a division by zero.
    State().width = std::max(1, width);
    State().height = std::max(1, height);
    State().pixelScale = pixelScale > 0 ? pixelScale : 1.0f;
}

void Screen::Reset() {
    State() = ScreenState{};
}

}  // namespace eng
