#pragma once
// One finger on the screen, as the input system reports it for the current frame.
#include <glm/glm.hpp>

namespace eng {

enum class TouchPhase {
    Began,       // the finger went down this frame
    Moved,       // it moved this frame
    Stationary,  // it is down and did not move this frame
    Ended,       // it was lifted this frame (the touch is gone next frame)
};

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0};       // screen pixels, origin bottom-left, +Y up
    glm::vec2 deltaPosition{0};  // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace eng
