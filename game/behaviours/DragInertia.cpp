#include "game/behaviours/DragInertia.h"

#include <algorithm>

#include "engine/input/Input.h"

namespace Tovric::DragInertia {

bool HeldByMoreFingers(int& lastTouch) {
    const int now = eng::Input::TouchCount();
    if (now < 2 && lastTouch == 0) return false;
    // Remembered until the last finger lifts; the frame it lifts is still a still one.
    lastTouch = now;
    return true;
}

float PointerMovement(ActionAxis operationAxis, bool inverse) {
    const float movement = eng::Input::GetAxis(operationAxis == ActionAxis::x ? "Mouse X" : "Mouse Y");
    return inverse ? -movement : movement;
}

float Decay(float speed, float f) {
    return speed + (0.0f - speed) * std::clamp(f, 0.0f, 1.0f);
}

}  // namespace Tovric::DragInertia
