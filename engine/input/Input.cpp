/*
 * Static front for game code that forwards each question to the current engine's InputSystem. It
 * keeps no state: every call looks the system up again through Sys, so answers follow whichever
 * engine is current. Without an engine or a system, buttons and keys read as up, positions and
 * movement as zero, and the touch list as empty.
 */
#include "engine/input/Input.h"

#include <stdexcept>

#include "engine/input/InputSystem.h"

namespace eng {

namespace {
// Never creates the system: asking about input must not change the engine's set of systems
// (systems themselves ask while the engine walks that set).
const InputSystem* Sys() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->FindSystem<InputSystem>() : nullptr;
}
}  // namespace

bool Input::GetKey(Key key) {
    return Sys() && Sys()->KeyHeld(key);
}
bool Input::GetKeyDown(Key key) {
    return Sys() && Sys()->KeyDown(key);
}
bool Input::GetKeyUp(Key key) {
    return Sys() && Sys()->KeyUp(key);
}
bool Input::GetMouseButton(int button) {
    return Sys() && Sys()->MouseHeld(button);
}
bool Input::GetMouseButtonDown(int button) {
    return Sys() && Sys()->MouseDown(button);
}
bool Input::GetMouseButtonUp(int button) {
    return Sys() && Sys()->MouseUp(button);
}
glm::vec2 Input::MousePosition() {
    return Sys() ? Sys()->MousePosition() : glm::vec2(0);
}
glm::vec2 Input::MouseDelta() {
    return Sys() ? Sys()->MouseDelta() : glm::vec2(0);
}

// Moving 20 pixels right gives 2 for "Mouse X" at the factor 0.1. Names match exactly, and an
// unknown one throws even when there is no input system.
float Input::GetAxis(const std::string& axis) {
    const glm::vec2 d = MouseDelta();
    if (axis == "Mouse X") return d.x * kMouseAxisSensitivity;
    if (axis == "Mouse Y") return d.y * kMouseAxisSensitivity;
    throw std::invalid_argument("Input::GetAxis: unknown axis '" + axis + "' (known: \"Mouse X\", \"Mouse Y\")");
}

int Input::TouchCount() {
    return Sys() ? static_cast<int>(Sys()->Touches().size()) : 0;
}

Touch Input::GetTouch(int index) {
    // Without a system the count is 0, so every index throws here and the dereference below never
    // meets null.
    if (index < 0 || index >= TouchCount())
        throw std::out_of_range("Input::GetTouch: no touch " + std::to_string(index) + " (there are " +
                                std::to_string(TouchCount()) + ")");
    return Sys()->Touches()[static_cast<size_t>(index)];
}

std::vector<Touch> Input::Touches() {
    return Sys() ? Sys()->Touches() : std::vector<Touch>{};
}

bool Input::PointerClaimed(int pointer) {
    return Sys() && Sys()->PointerClaimed(pointer);
}

}  // namespace eng
