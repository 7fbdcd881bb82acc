#pragma once
// The input side shared by the drag-with-inertia behaviours (SmoothMove, SmoothRotate).
#include "game/behaviours/ActionAxis.h"

namespace Tovric {

namespace DragInertia {

// Two fingers stop a drag at once, and it stays stopped until every finger is off the screen:
// true (and `lastTouch` updated) while that holds.
bool HeldByMoreFingers(int& lastTouch);
// The pointer's movement this frame on the chosen axis ("Mouse X" for x, "Mouse Y" otherwise).
float PointerMovement(ActionAxis operationAxis, bool inverse);
// `speed` eased towards 0 by the part `f` (kept within 0..1).
float Decay(float speed, float f);
// Frames the button must have been held before a drag takes over.
constexpr float kHoldFrames = 3;

}  // namespace DragInertia

}  // namespace Tovric
