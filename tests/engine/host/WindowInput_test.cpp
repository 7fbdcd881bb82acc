// SDL's events as the window hands them to the input system.
#include <SDL2/SDL.h>

#include "engine/host/WindowInput.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SwipeDetector.h"
#include "tests/support/TestSupport.h"

namespace {

SDL_Event Key(Uint32 type, SDL_Scancode code, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat;
    return e;
}

// SDL_Event is a union, so the type decides whether the motion or the button member is filled.
// Passing SDL_TOUCH_MOUSEID as which marks a mouse event that SDL made from a touch.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x, e.motion.y = y, e.motion.which = which;
    } else {
        e.button.x = x, e.button.y = y, e.button.which = which, e.button.button = SDL_BUTTON_LEFT;
    }
    return e;
}

// Here x and y are fractions of the window from 0 to 1, as SDL reports touches, not points as for
// the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x, e.tfinger.y = y;
    return e;
}

// Collects what has been taken since the last poll; a second call straight after gives nothing.
std::vector<eng::InputEvent> Polled(eng::WindowInput& in) {
    std::vector<eng::InputEvent> out;
    in.Poll(1, out);
    return out;
}

TEST(WindowInputTest, KeysByPositionWithoutRepeats) {
    eng::WindowInput in;
    const eng::PointerSpace space;
    in.Take(Key(SDL_KEYDOWN, SDL_SCANCODE_W), space);
    in.Take(Key(SDL_KEYDOWN, SDL_SCANCODE_W, 1), space);
    in.Take(Key(SDL_KEYUP, SDL_SCANCODE_W), space);
    in.Take(Key(SDL_KEYDOWN, SDL_SCANCODE_F12), space);  // not a key the game knows
    // Four events went in and two come out: the repeat and the unknown key are dropped.
    auto ev = Polled(in);
    ASSERT_EQ(ev.size(), 2u);
    EXPECT_EQ(ev[0].type, eng::InputEvent::Type::KeyDown);
    EXPECT_EQ(ev[0].key, eng::Key::W);
    EXPECT_EQ(ev[1].type, eng::InputEvent::Type::KeyUp);
    EXPECT_TRUE(Polled(in).empty()) << "each event is handed over once";

    // SDL numbers the digit row 1 to 9 and then 0, so 0 can't be reached by counting down from 1
    // and is checked apart from 9.
    EXPECT_EQ(eng::KeyFromScancode(SDL_SCANCODE_0), eng::Key::Alpha0);
    EXPECT_EQ(eng::KeyFromScancode(SDL_SCANCODE_9), eng::Key::Alpha9);
    EXPECT_EQ(eng::KeyFromScancode(SDL_SCANCODE_Z), eng::Key::Z);
    // The back button of Android devices arrives as this scancode and acts as Escape.
    EXPECT_EQ(eng::KeyFromScancode(SDL_SCANCODE_AC_BACK), eng::Key::Escape);
}

TEST(WindowInputTest, PointsBecomePixelsFromTheBottomLeft) {
    eng::WindowInput in;
    const eng::PointerSpace hiDpi{2.0f, 1080, 1920};
    in.Take(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20), hiDpi);
    in.Take(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_TOUCH_MOUSEID), hiDpi);  // made up from a touch
    in.Take(Finger(SDL_FINGERDOWN, 555, 0.25f, 0.75f), hiDpi);
    auto ev = Polled(in);
    ASSERT_EQ(ev.size(), 2u);
    EXPECT_EQ(ev[0].type, eng::InputEvent::Type::MouseDown);
    // Points are doubled to pixels, then y is turned over: (10, 20) becomes (20, 40), and 1920 -
    // 40 = 1880.
    EXPECT_EQ(ev[0].position, glm::vec2(20, 1920 - 40));
    EXPECT_EQ(ev[1].type, eng::InputEvent::Type::TouchDown);
    // Fractions are taken of the pixel size, without the factor 2: 0.25 * 1080 = 270 and (1 -
    // 0.75) * 1920 = 480.
    EXPECT_EQ(ev[1].position, glm::vec2(270, 480));
}

TEST(WindowInputTest, PositionsAreMeasuredFromTheGameAreasCorner) {
    eng::WindowInput in;
    // A 960x540 window with its 405x540 game area between side bars from x 277.
    const eng::PointerSpace wide{1.0f, 960, 540, 277, 0};
    in.Take(Mouse(SDL_MOUSEBUTTONDOWN, 277 + 100, 40), wide);
    in.Take(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), wide);
    in.Take(Mouse(SDL_MOUSEBUTTONUP, 10, 40), wide);  // over the left bar
    auto ev = Polled(in);
    ASSERT_EQ(ev.size(), 3u);
    EXPECT_EQ(ev[0].position, glm::vec2(100, 500));
    // A finger's fraction spans the whole window, bars included: 0.5 * 960 = 480, and only then is
    // the corner at 277 taken off, giving 203.
    EXPECT_EQ(ev[1].position, glm::vec2(480 - 277, 270));
    // The release is still handed on, with x = 10 - 277 = -267, rather than dropped or moved to
    // the edge.
    EXPECT_LT(ev[2].position.x, 0) << "off the screen, so nothing on it is hit";
}

TEST(WindowInputTest, FingersGetSmallIdsThatAreFreedOnLift) {
    eng::WindowInput in;
    const eng::PointerSpace space;
    in.Take(Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.5f), space);
    in.Take(Finger(SDL_FINGERDOWN, 42, 0.5f, 0.5f), space);
    in.Take(Finger(SDL_FINGERUP, 9001, 0.5f, 0.5f), space);
    in.Take(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), space);
    in.Take(Finger(SDL_FINGERMOTION, 42, 0.6f, 0.5f), space);
    auto ev = Polled(in);
    ASSERT_EQ(ev.size(), 5u);
    EXPECT_EQ(ev[0].id, 0);
    EXPECT_EQ(ev[1].id, 1);
    // The lift itself still carries id 0; the id becomes free only for the next finger down.
    EXPECT_EQ(ev[2].id, 0);
    EXPECT_EQ(ev[3].id, 0) << "the lifted finger's id is free again";
    // Finger 42 keeps its id while others come and go.
    EXPECT_EQ(ev[4].id, 1);
}

class WindowInputSwipeTest : public test::EngineTest {};

TEST_F(WindowInputSwipeTest, AMouseDragUpTheWindowIsASwipeUp) {
    auto in = std::make_shared<eng::WindowInput>();
    eng::InputSystem::Current().AddBackend(in);
    auto* swipe = engine->CreateObject("swipe")->AddComponent<eng::SwipeDetector>();
    Frames(1);
    const eng::PointerSpace space;  // 540x960 points, one pixel each
    in->Take(Mouse(SDL_MOUSEBUTTONDOWN, 270, 700), space);
    Frames(1);
    // Window y grows downwards, so going from 700 to 300 is a drag up. It is spread over eight
    // frames of 50 points each.
    for (int y = 650; y >= 300; y -= 50) {
        in->Take(Mouse(SDL_MOUSEMOTION, 270, y), space);
        Frames(1);
    }
    EXPECT_TRUE(eng::Input::GetMouseButton(0));
    // The game's y counts from the bottom, so the last point at 300 reads as 660.
    EXPECT_EQ(eng::Input::MousePosition(), glm::vec2(270, 960 - 300));
    in->Take(Mouse(SDL_MOUSEBUTTONUP, 270, 300), space);
    Frames(2);
    EXPECT_EQ(swipe->LastDirection(), eng::SwipeDirection::Up);
}

}  // namespace
