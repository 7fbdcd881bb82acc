#pragma once
// What game code asks of the input: keys, mouse buttons, the mouse position and movement axes,
// and touches, all as of the current frame. Reads the current engine's InputSystem; with no
// input system (nothing has fed any input) nothing is pressed.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/input/Key.h"
#include "engine/input/Touch.h"

namespace eng {

class Input {
public:
    // The movement axes are the mouse's movement this frame in pixels, times this factor.
    static constexpr float kMouseAxisSensitivity = 0.1f;

    static bool GetKey(Key key);      // held
    static bool GetKeyDown(Key key);  // pressed this frame
    static bool GetKeyUp(Key key);    // released this frame

    // Buttons: 0 primary, 1 secondary, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Screen pixels, origin bottom-left, +Y up.
    static glm::vec2 MousePosition();
    // The mouse's movement in this frame, in pixels.
    static glm::vec2 MouseDelta();

    // "Mouse X" and "Mouse Y". Throws std::invalid_argument naming an unknown axis.
    static float GetAxis(const std::string& axis);

    // The pointer id of the mouse; fingers go by their finger ids.
    static constexpr int kMousePointer = -1;
    // Whether a widget on the screen took this pointer's current (or last) press, as the UI's
    // event system does for presses on widgets that are not buttons and for drags it hands to
    // a widget; gestures leave such a press alone.
    static bool PointerClaimed(int pointer);

    static int TouchCount();
    // Throws std::out_of_range when there is no touch with that index.
    static Touch GetTouch(int index);
    static std::vector<Touch> Touches();
};

}  // namespace eng
