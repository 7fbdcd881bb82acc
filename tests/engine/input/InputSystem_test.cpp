/*
 * Feeds raw key, mouse and touch events into the input system and checks what game code then reads
 * through the static Input calls, one frame at a time. A pushed event shows no effect until
 * Frames() runs the engine, so the tests push first, step second and query last. Press and release
 * edges last one frame, while held state carries over between frames. The last test replaces
 * Push() with a polled backend and reads the key from a component's Update() instead of from the
 * test body.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "tests/support/TestSupport.h"

using namespace eng;

namespace {

class InputSystemTest : public test::EngineTest {
protected:
    InputSystem& In() { return InputSystem::Current(); }
};

TEST_F(InputSystemTest, KeyIsDownForOneFrameHeldUntilReleasedThenUpForOneFrame) {
    In().Push(InputEvent::KeyDown(Key::W));
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(Key::W));
    EXPECT_TRUE(Input::GetKey(Key::W));
    EXPECT_FALSE(Input::GetKeyDown(Key::S));
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(Key::W));
    EXPECT_TRUE(Input::GetKey(Key::W));
    In().Push(InputEvent::KeyUp(Key::W));
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(Key::W));
    EXPECT_FALSE(Input::GetKey(Key::W));
    Frames(1);
    EXPECT_FALSE(Input::GetKeyUp(Key::W));
}

// A key's press and release may not share a frame, or code asking for either edge would have to
// handle both at once. The release waits for the following frame, and the wait is per key or
// button: Escape is queued behind both releases yet still arrives in the first frame.
TEST_F(InputSystemTest, PressAndReleaseArrivingInOneFrameAreSeenInTwoFrames) {
    In().Push(InputEvent::KeyDown(Key::Space));
    In().Push(InputEvent::KeyUp(Key::Space));
    In().Push(InputEvent::MouseDown(0, {10, 10}));
    In().Push(InputEvent::MouseUp(0, {10, 10}));
    In().Push(InputEvent::KeyDown(Key::Escape));
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(Key::Space));
    EXPECT_FALSE(Input::GetKeyUp(Key::Space));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape)) << "other keys are not held back";
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(Key::Space));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputSystemTest, TouchGoesThroughItsPhases) {
    In().Push(InputEvent::TouchDown(3, {100, 200}));
    Frames(1);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);

    In().Push(InputEvent::TouchMove(3, {110, 200}));
    In().Push(InputEvent::TouchMove(3, {130, 190}));
    // Both moves fall into this one frame and are merged. The delta runs from the position at the
    // end of the last frame, so it is 130 - 100 = 30 and 190 - 200 = -10, not the step between the
    // two moves.
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(30, -10));
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(130, 190));

    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(0));

    In().Push(InputEvent::TouchUp(3, {130, 190}));
    Frames(1);
    // A lifted finger stays in the list for one frame so that its Ended phase can be read. It is
    // dropped in the next, after which index 0 is out of range.
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frames(1);
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
}

TEST_F(InputSystemTest, FirstFingerDrivesTheMouseAndItsMovementAxes) {
    In().Push(InputEvent::TouchDown(0, {300, 400}));
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition(), glm::vec2(300, 400));
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f) << "arriving with the press is no movement";

    In().Push(InputEvent::TouchDown(1, {10, 10}));  // a second finger leaves the mouse alone
    In().Push(InputEvent::TouchMove(0, {320, 370}));
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::MousePosition(), glm::vec2(320, 370));
    // The axes report a tenth of the movement in pixels: (320 - 300) / 10 = 2 and (370 - 400) / 10
    // = -3.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 2.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -3.0f);

    In().Push(InputEvent::TouchUp(0, {320, 370}));
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // Finger 0 still counts in the frame of its lift, next to finger 1, which is still down.
    EXPECT_EQ(Input::TouchCount(), 2);
}

TEST_F(InputSystemTest, WithoutSimulationTouchesLeaveTheMouseAlone) {
    In().SetSimulateMouseWithTouches(false);
    In().Push(InputEvent::TouchDown(0, {300, 400}));
    Frames(1);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::MousePosition(), glm::vec2(0));
}

TEST_F(InputSystemTest, UnknownAxisIsAnErrorNamingIt) {
    try {
        Input::GetAxis("Horizontal");
        FAIL() << "expected an error";
    } catch (const std::invalid_argument& e) {
        // The quotes are part of the search, so the message has to set the axis name apart.
        EXPECT_NE(std::string(e.what()).find("'Horizontal'"), std::string::npos) << e.what();
    }
}

// Reports one press in the chosen frame and no release, so the key stays held but its down edge
// occurs once.
struct OneKey : InputBackend {
    long pressAt;
    explicit OneKey(long f) : pressAt(f) {}
    void Poll(long frame, std::vector<InputEvent>& out) override {
        if (frame == pressAt) out.push_back(InputEvent::KeyDown(Key::D));
    }
};

struct KeyWatcher : Component {
    ENG_COMPONENT(KeyWatcher)
    long seenAt = -1;
    void Update() override {
        // The edge lasts one frame, so later updates leave the recorded frame number as it is.
        if (Input::GetKeyDown(Key::D)) seenAt = Time::FrameCount();
    }
};

// A backend is polled once per frame, before components see the input.
TEST_F(InputSystemTest, BackendEventsReachComponentsInTheSameFrame) {
    In().AddBackend(std::make_shared<OneKey>(3));
    auto* w = CreateObject("w")->AddComponent<KeyWatcher>();
    Frames(4);
    // Both sides use the engine's frame number. A press handed to components a frame late would
    // leave another value here.
    EXPECT_EQ(w->seenAt, 3);
}

}  // namespace
