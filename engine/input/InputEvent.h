#pragma once
// One raw input event, as a backend (the window, a scripted timeline) hands it to the input
// system. Positions are screen pixels with the origin at the bottom-left corner and +Y up; a
// backend whose platform counts from the top flips Y before handing the event over.
#include <glm/glm.hpp>

#include "engine/input/Key.h"

namespace eng {

struct InputEvent {
    enum class Type { KeyDown, KeyUp, MouseMove, MouseDown, MouseUp, TouchDown, TouchMove, TouchUp };

    Type type = Type::MouseMove;
    Key key = Key::A;       // key events
    int id = 0;             // mouse button (0 primary, 1 secondary, 2 middle) or finger id
    glm::vec2 position{0};  // pointer events

    static InputEvent KeyDown(Key k) { return {Type::KeyDown, k, 0, {}}; }
    static InputEvent KeyUp(Key k) { return {Type::KeyUp, k, 0, {}}; }
    static InputEvent MouseMove(glm::vec2 p) { return {Type::MouseMove, Key::A, 0, p}; }
    static InputEvent MouseDown(int button, glm::vec2 p) { return {Type::MouseDown, Key::A, button, p}; }
    static InputEvent MouseUp(int button, glm::vec2 p) { return {Type::MouseUp, Key::A, button, p}; }
    static InputEvent TouchDown(int finger, glm::vec2 p) { return {Type::TouchDown, Key::A, finger, p}; }
    static InputEvent TouchMove(int finger, glm::vec2 p) { return {Type::TouchMove, Key::A, finger, p}; }
    static InputEvent TouchUp(int finger, glm::vec2 p) { return {Type::TouchUp, Key::A, finger, p}; }
};

}  // namespace eng
