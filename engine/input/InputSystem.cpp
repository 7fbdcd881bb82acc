/*
 * Turns raw events into per-frame key, mouse and touch state. Update does the work once per engine
 * frame: BeginFrame clears the one-frame flags, the backends add to mPending, and Apply takes the
 * events one by one. mPending also carries over events that must wait, so they come ahead of
 * whatever is pushed or polled later. Apply's return value decides the waiting: after a real
 * change, the next change to the same key, button or finger goes back in the queue.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>

namespace eng {

namespace {
// The kind keeps key 0, button 0 and finger 0 apart when they share one set; kNone marks an event
// that belongs to none of them and never waits.
enum ElementKind { kNone, kKey, kMouse, kFinger };
}  // namespace

InputSystem& InputSystem::Current() {
    return Engine::Current().GetSystem<InputSystem>();
}

void InputSystem::AddBackend(std::shared_ptr<InputBackend> backend) {
    if (backend) mBackends.push_back(std::move(backend));
}

void InputSystem::RemoveBackend(const InputBackend* backend) {
    std::erase_if(mBackends, [backend](const auto& b) { return b.get() == backend; });
}

void InputSystem::Push(const InputEvent& event) {
    mPending.push_back(event);
}

InputSystem::Element InputSystem::ElementOf(const InputEvent& e) {
    using T = InputEvent::Type;
    switch (e.type) {
        case T::KeyDown:
        case T::KeyUp:
            return {kKey, static_cast<int>(e.key)};
        case T::MouseDown:
        case T::MouseUp:
            return {kMouse, e.id};
        case T::TouchDown:
        case T::TouchMove:
        case T::TouchUp:
            return {kFinger, e.id};
        case T::MouseMove:
            break;
    }
    return {kNone, 0};
}

bool InputSystem::ChangesState(const InputEvent& e) {
    using T = InputEvent::Type;
    return e.type != T::MouseMove && e.type != T::TouchMove;
}

void InputSystem::Update() {
    const long frame = Engine::Current().FrameCount();
    if (frame == mUpdatedFrame) return;
    mUpdatedFrame = frame;
    BeginFrame();
    for (auto& b : mBackends) b->Poll(frame, mPending);

    // The queue is emptied into a local first, because the loop below puts waiting events back
    // into mPending while it walks this list.
    std::vector<InputEvent> events = std::move(mPending);
    mPending.clear();
    std::set<Element> changed, deferred;
    for (const InputEvent& e : events) {
        const Element el = ElementOf(e);
        const bool tracked = el.first != kNone;
        // Once one event of an element waits, its later events wait too, to keep their order.
        if (tracked && (deferred.count(el) || (ChangesState(e) && changed.count(el)))) {
            deferred.insert(el);
            mPending.push_back(e);
            continue;
        }
        // Only a change that took effect blocks later ones. A repeated KeyDown on a held key
        // returns false, so a KeyUp in the same frame still applies at once.
        if (Apply(e) && ChangesState(e)) changed.insert(el);
    }
}

void InputSystem::BeginFrame() {
    mKeyDown.reset();
    mKeyUp.reset();
    std::fill(std::begin(mMouseDown), std::end(mMouseDown), false);
    std::fill(std::begin(mMouseUp), std::end(mMouseUp), false);
    mMouseBefore = mMouse;
    // A lifted touch stays in the list for the rest of its frame, so readers can see Ended, and is
    // dropped here at the start of the next.
    std::erase_if(mTouches, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (Touch& t : mTouches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0);
    }
}

// Skips lifted touches, so a move that arrives after the lift in the same frame finds nothing and
// is ignored.
Touch* InputSystem::FindTouch(int finger) {
    for (Touch& t : mTouches)
        if (t.fingerId == finger && t.phase != TouchPhase::Ended) return &t;
    return nullptr;
}

bool InputSystem::PressMouse(int button, glm::vec2 p) {
    // The pointer may arrive somewhere new with the press (a finger, a script); that jump is
    // not movement.
    mMouseBefore += p - mMouse;
    // Must follow the shift above, which needs the old position. With both at (10, 10), a press at
    // (50, 10) moves both to (50, 10), and the delta stays 0.
    mMouse = p;
    if (!ValidButton(button) || mMouseHeld[button]) return false;
    mMouseHeld[button] = mMouseDown[button] = true;
    return true;
}

bool InputSystem::ReleaseMouse(int button, glm::vec2 p) {
    mMouse = p;
    if (!ValidButton(button) || !mMouseHeld[button]) return false;
    mMouseHeld[button] = false;
    mMouseUp[button] = true;
    return true;
}

bool InputSystem::Apply(const InputEvent& e) {
    using T = InputEvent::Type;
    switch (e.type) {
        case T::KeyDown: {
            const size_t k = Index(e.key);
            if (k >= mKeyHeld.size() || mKeyHeld[k]) return false;  // key repeat
            mKeyHeld[k] = mKeyDown[k] = true;
            return true;
        }
        case T::KeyUp: {
            const size_t k = Index(e.key);
            if (k >= mKeyHeld.size() || !mKeyHeld[k]) return false;
            mKeyHeld[k] = false;
            mKeyUp[k] = true;
            return true;
        }
        case T::MouseMove:
            mMouse = e.position;
            return false;
        case T::MouseDown:
            return PressMouse(e.id, e.position);
        case T::MouseUp:
            return ReleaseMouse(e.id, e.position);
        case T::TouchDown: {
            if (FindTouch(e.id)) return false;
            // Read before the push below, which would make the list non-empty. Touches that ended
            // in this frame still count as present.
            const bool first = mTouches.empty();
            mTouches.push_back(Touch{e.id, e.position, glm::vec2(0), TouchPhase::Began});
            if (mSimulateMouse && first && mMouseFinger < 0) {
                mMouseFinger = e.id;
                PressMouse(0, e.position);
            }
            return true;
        }
        case T::TouchMove: {
            Touch* t = FindTouch(e.id);
            if (!t) return false;
            // Deltas add up, so several moves in one frame give the whole distance from where the
            // finger was when the frame began.
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            // Began outlasts moves in the same frame; otherwise a reader would miss that the
            // finger has just gone down.
            if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            if (e.id == mMouseFinger) mMouse = e.position;
            return false;
        }
        case T::TouchUp: {
            Touch* t = FindTouch(e.id);
            if (!t) return false;
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            t->phase = TouchPhase::Ended;
            if (e.id == mMouseFinger) {
                mMouseFinger = -1;
                ReleaseMouse(0, e.position);
            }
            return true;
        }
    }
    return false;
}

}  // namespace eng
