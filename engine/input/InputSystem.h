#pragma once
// Keeps the state of keys, mouse and touches for the current frame. At the start of every
// frame (the input phase) it polls its backends and applies their raw events, together with
// any pushed directly, in arrival order.
//
// Each key, mouse button and finger changes state at most once per frame: a release (or a new
// press) that arrives in the same frame as the press is kept for the next frame, so a press
// is always seen as "down" in one frame before it is seen as "up". Code that polls once per
// frame therefore never misses a short tap.
//
// With mouse simulation on (the default, as on phones), the first finger down also drives the
// primary mouse button and the mouse position, so code written for the mouse works with
// touches. Code that handles both should prefer the touches when there are any.
#include <bitset>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/InputBackend.h"
#include "engine/input/Touch.h"

namespace eng {

class InputSystem : public System {
public:
    static constexpr int kMouseButtons = 3;

    // The current engine's input system (created on first use).
    static InputSystem& Current();

    void AddBackend(std::shared_ptr<InputBackend> backend);
    void RemoveBackend(const InputBackend* backend);
    // Queues an event for the next input phase.
    void Push(const InputEvent& event);

    void SetSimulateMouseWithTouches(bool on) { mSimulateMouse = on; }

    // Brings the state up to date for the current frame; later calls in the same frame do
    // nothing, so every reader sees the same state whichever system runs first.
    void Update();
    void OnInput() override { Update(); }

    bool KeyHeld(Key k) const { return mKeyHeld[Index(k)]; }
    bool KeyDown(Key k) const { return mKeyDown[Index(k)]; }
    bool KeyUp(Key k) const { return mKeyUp[Index(k)]; }
    bool MouseHeld(int button) const { return ValidButton(button) && mMouseHeld[button]; }
    bool MouseDown(int button) const { return ValidButton(button) && mMouseDown[button]; }
    bool MouseUp(int button) const { return ValidButton(button) && mMouseUp[button]; }
    glm::vec2 MousePosition() const { return mMouse; }
    // Mouse movement in this frame, in pixels (a press at a new place is not movement).
    glm::vec2 MouseDelta() const { return mMouse - mMouseBefore; }
    // Touches in the order their fingers went down.
    const std::vector<Touch>& Touches() const { return mTouches; }

    // A pointer (kMousePointer, else a finger id) that a widget on the screen has taken for
    // its press: what it does until its next press is that widget's, not a gesture's.
    void ClaimPointer(int pointer) { mClaimed.insert(pointer); }
    void FreePointer(int pointer) { mClaimed.erase(pointer); }
    bool PointerClaimed(int pointer) const { return mClaimed.count(pointer) > 0; }

private:
    using Element = std::pair<int, int>;  // (kind, key/button/finger)

    static size_t Index(Key k) { return static_cast<size_t>(k); }
    static bool ValidButton(int b) { return b >= 0 && b < kMouseButtons; }
    static Element ElementOf(const InputEvent& e);
    static bool ChangesState(const InputEvent& e);

    void BeginFrame();
    // Returns whether the event changed the state of its key, button or finger.
    bool Apply(const InputEvent& e);
    bool PressMouse(int button, glm::vec2 p);
    bool ReleaseMouse(int button, glm::vec2 p);
    Touch* FindTouch(int finger);

    std::vector<std::shared_ptr<InputBackend>> mBackends;
    std::vector<InputEvent> mPending;
    long mUpdatedFrame = -1;
    bool mSimulateMouse = true;

    std::bitset<kKeyCount> mKeyHeld, mKeyDown, mKeyUp;
    bool mMouseHeld[kMouseButtons] = {};
    bool mMouseDown[kMouseButtons] = {};
    bool mMouseUp[kMouseButtons] = {};
    glm::vec2 mMouse{0}, mMouseBefore{0};
    std::vector<Touch> mTouches;
    int mMouseFinger = -1;  // the finger that drives the simulated mouse
    std::set<int> mClaimed;
};

}  // namespace eng
