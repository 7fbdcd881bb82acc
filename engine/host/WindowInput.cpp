/*
 * Translates SDL events into engine input events and holds them until the input system polls. Take
 * converts positions with the PointerSpace passed alongside the event and appends to a queue; Poll
 * hands the queue over in arrival order and empties it. Fingers keep a small id from their first
 * event until they lift, through a map that outlives the polls.
 */
#include "engine/host/WindowInput.h"

#include <SDL2/SDL_touch.h>

namespace eng {

namespace {
// Scales points to pixels, flips y and then subtracts the game area's corner. With 2 pixels per
// point, a drawable height of 1920 and an origin of (60, 0), the point (50, 100) becomes (40,
// 1720).
glm::vec2 FromPoints(int x, int y, const PointerSpace& s) {
    return {static_cast<float>(x) * s.pixelsPerPoint - static_cast<float>(s.originX),
            static_cast<float>(s.drawableHeight) - static_cast<float>(y) * s.pixelsPerPoint -
                static_cast<float>(s.originY)};
}

// SDL gives touch positions as fractions of the window, so they scale by the drawable size and
// pixelsPerPoint plays no part. On a 1080x1920 surface with a zero origin, (0.25, 0.25) becomes
// (270, 1440).
glm::vec2 FromTouch(float x, float y, const PointerSpace& s) {
    return {x * static_cast<float>(s.drawableWidth) - static_cast<float>(s.originX),
            (1.0f - y) * static_cast<float>(s.drawableHeight) - static_cast<float>(s.originY)};
}

// SDL numbers the middle button before the right one, while the engine has right as 1 and middle
// as 2, so the values can't be derived by subtraction. Extra buttons give nothing.
std::optional<int> Button(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return std::nullopt;
    }
}
}  // namespace

// Scancodes name physical key positions, so the result doesn't follow the keyboard layout. The
// letter and digit ranges rely on Key listing A to Z and Alpha1 to Alpha9 consecutively.
std::optional<Key> KeyFromScancode(SDL_Scancode code) {
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Alpha1) + (code - SDL_SCANCODE_1));
    switch (code) {
        // SDL places 0 after 9, outside the range handled above.
        case SDL_SCANCODE_0:
            return Key::Alpha0;
        case SDL_SCANCODE_UP:
            return Key::UpArrow;
        case SDL_SCANCODE_DOWN:
            return Key::DownArrow;
        case SDL_SCANCODE_LEFT:
            return Key::LeftArrow;
        case SDL_SCANCODE_RIGHT:
            return Key::RightArrow;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:  // Android's back key
            return Key::Escape;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return Key::Return;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        default:
            return std::nullopt;
    }
}

// Finds the finger's id or assigns one. With ids 0 and 1 down, lifting 0 frees it, so the next
// finger gets 0 while the other stays 1.
int WindowInput::FingerId(SDL_FingerID finger, bool lifting) {
    auto it = mFingers.find(finger);
    int id = 0;
    if (it != mFingers.end()) {
        id = it->second;
    } else {
        // The smallest id not in use, so fingers read 0, 1, ... as on a phone.
        auto used = [this](int n) {
            for (const auto& [f, u] : mFingers)
                if (u == n) return true;
            return false;
        };
        while (used(id)) ++id;
        mFingers[finger] = id;
    }
    // The id is already read, so the lift event still carries it while the number becomes free for
    // the next finger.
    if (lifting) mFingers.erase(finger);
    return id;
}

// True means the event was of an input type, even if nothing was queued for it, as with an
// unmapped key or button.
bool WindowInput::Take(const SDL_Event& e, const PointerSpace& space) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) return true;  // a held key is one press
            const auto key = KeyFromScancode(e.key.keysym.scancode);
            if (key) mQueued.push_back(e.type == SDL_KEYDOWN ? InputEvent::KeyDown(*key) : InputEvent::KeyUp(*key));
            return true;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            mQueued.push_back(InputEvent::MouseMove(FromPoints(e.motion.x, e.motion.y, space)));
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;
            const auto button = Button(e.button.button);
            if (!button) return true;
            const glm::vec2 p = FromPoints(e.button.x, e.button.y, space);
            mQueued.push_back(e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::MouseDown(*button, p)
                                                            : InputEvent::MouseUp(*button, p));
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
            const glm::vec2 p = FromTouch(e.tfinger.x, e.tfinger.y, space);
            const int id = FingerId(e.tfinger.fingerId, e.type == SDL_FINGERUP);
            mQueued.push_back(e.type == SDL_FINGERDOWN     ? InputEvent::TouchDown(id, p)
                              : e.type == SDL_FINGERMOTION ? InputEvent::TouchMove(id, p)
                                                           : InputEvent::TouchUp(id, p));
            return true;
        }
        default:
            return false;
    }
}

void WindowInput::Poll(long, std::vector<InputEvent>& out) {
    // Appends, keeping whatever is already in the list; clearing afterwards delivers each event
    // once.
    out.insert(out.end(), mQueued.begin(), mQueued.end());
    mQueued.clear();
}

}  // namespace eng
