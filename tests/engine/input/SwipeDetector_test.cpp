/*
 * Checks how a pointer's drag is turned into a swipe direction and how that direction reaches
 * listeners. Classify() is tested on its own with plain vectors; the other tests play an
 * InputTimeline through a running engine with a SwipeDetector in the scene. MakeDetector() records
 * raised events as direction codes, Play() attaches the script and runs the frames, and the test
 * then compares the record. The last test wires the events in a scene file instead, with
 * TurnTarget at the receiving end.
 */
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/input/InputTimeline.h"
#include "engine/input/SwipeDetector.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/TestSupport.h"

using namespace eng;
using D = SwipeDirection;

namespace {

// Stands in for the player controller: the target of the detector's wired events.
struct TurnTarget : Component {
    ENG_COMPONENT(TurnTarget)
    std::vector<std::string> turns;
    void Turn(std::string direction) { turns.push_back(direction); }
};

class SwipeDetectorTest : public test::EngineTest {
protected:
    void SetUp() override {
        test::EngineTest::SetUp();
        // The scene file names the component type and its method as text, so both must be
        // registered before a scene using them is loaded.
        Registry::AddComponent<TurnTarget>();
        Registry::AddMethod<TurnTarget>("Turn", &TurnTarget::Turn);
    }
    // Counts every direction's event of a detector made in code.
    SwipeDetector* MakeDetector() {
        auto* d = CreateObject("swipe")->AddComponent<SwipeDetector>();
        // Codes 1 to 9 each stand for one direction and 10 for the event raised on every swipe, so
        // a single swipe adds two entries. The code is captured by value because the loop variable
        // is gone when the listener runs.
        for (int code = 1; code <= 10; ++code)
            d->OnSwipe(D(code)).AddListener([this, code] { raised.push_back(code); });
        return d;
    }
    // Frame numbers in the script count from the first frame after this call, whatever has run
    // before. The frame count must cover the lift, since no swipe is raised until then.
    void Play(const std::function<void(InputTimeline&)>& script, int frames = 20) {
        auto t = std::make_shared<InputTimeline>();
        script(*t);
        InputSystem::Current().AddBackend(t);
        Frames(frames);
    }
    // Codes in the order raised. It outlives an engine replaced within a test, so such tests clear
    // it themselves.
    std::vector<int> raised;
};

TEST(SwipeClassify, DirectionByAngleWithStraightDirectionsFirst) {
    // The minimum length is 40 throughout. (100, 70) lies at 35 degrees: too far from right at a
    // tolerance of 30, but 10 from the diagonal, so UpRight. (100, 45) at tolerance 20 is 24.2
    // from right and 20.8 from the diagonal and fits neither. (100, 90) at 50 is within reach of
    // right, up and the diagonal; although the diagonal is nearest, a straight direction wins.
    const struct {
        glm::vec2 delta;
        float tolerance;
        D expected;
    } cases[] = {
        {{-100, 0}, 30, D::Left},        {{100, 0}, 30, D::Right},     {{0, 100}, 30, D::Up},
        {{0, -100}, 30, D::Down},        {{100, 50}, 30, D::Right},  // 26.6 degrees
        {{100, 70}, 30, D::UpRight},     {{-100, 100}, 30, D::UpLeft}, {{-100, -100}, 30, D::DownLeft},
        {{100, -100}, 30, D::DownRight}, {{100, 45}, 20, D::Other},  // 24.2: between the two
        {{100, 90}, 50, D::Right},       {{10, 0}, 30, D::None},       {{0, 0}, 30, D::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SwipeDetector::Classify(c.delta, 40, c.tolerance), c.expected)
            << c.delta.x << "," << c.delta.y << " tolerance " << c.tolerance;
}

TEST_F(SwipeDetectorTest, ScriptedDragIsASwipeWithTheRightCodeAndAShortOneIsNone) {
    const struct {
        glm::vec2 to;
        int expected;  // 0: no event at all
    } cases[] = {
        {{270, 700}, 3}, {{270, 100}, 4}, {{20, 480}, 1}, {{520, 480}, 2}, {{470, 680}, 6}, {{290, 490}, 0},
    };
    for (const auto& c : cases) {
        // Gives each case a fresh engine. The old one is destroyed first, because assigning the
        // new one directly would have both alive at once.
        engine.reset();
        engine = std::make_unique<Engine>();
        raised.clear();
        SwipeDetector* d = MakeDetector();
        // Drags start at (270, 480), so (470, 680) is 200 right and 200 up, code 6, while (290,
        // 490) is a drag of about 22 pixels and too short.
        Play([&](InputTimeline& t) { t.Swipe(1, {270, 480}, c.to); });
        EXPECT_EQ(static_cast<int>(d->LastDirection()), c.expected) << "to " << c.to.x << "," << c.to.y;
        if (c.expected == 0)
            EXPECT_TRUE(raised.empty());
        else
            EXPECT_EQ(raised, (std::vector<int>{c.expected, 10})) << "its own event, then the one for all";
    }
}

TEST_F(SwipeDetectorTest, SwipeIsRaisedWhenThePointerIsLifted) {
    MakeDetector();
    // The press is in frame 1, the six moves in frames 2 to 7 and the lift in frame 8, so these 7
    // frames stop just before it.
    Play([](InputTimeline& t) { t.Swipe(1, {100, 100}, {100, 600}, 6); }, 7);
    EXPECT_TRUE(raised.empty()) << "still down after its last move";
    Frames(1);
    EXPECT_EQ(raised.size(), 2u);
}

TEST_F(SwipeDetectorTest, MouseDragCountsLikeAFinger) {
    MakeDetector();
    Play([](InputTimeline& t) { t.Swipe(1, {400, 300}, {100, 300}, 5, InputTimeline::Pointer::Mouse); });
    EXPECT_EQ(raised, (std::vector<int>{1, 10}));
}

TEST_F(SwipeDetectorTest, OnlyTheFirstFingerSwipes) {
    MakeDetector();
    Play([](InputTimeline& t) {
        t.Tap(1, {10, 10}, 12);              // first finger: held still
        t.Swipe(2, {300, 300}, {300, 800});  // second finger: a long swipe up
    });
    // The held finger lifts in frame 13, within the 20 frames played, and has not moved, so it
    // makes no swipe either.
    EXPECT_TRUE(raised.empty());
}

// The minimum distance is a share of the screen's height: 80 of 1920.
TEST_F(SwipeDetectorTest, MinimumDistanceScalesWithTheScreen) {
    // At height 960 the minimum is 80 * 960 / 1920 = 40, at 1920 it is 80. The drag of 60 pixels
    // lies between the two, so it counts on the smaller screen and not on the larger.
    for (int height : {960, 1920}) {
        engine.reset();
        engine = std::make_unique<Engine>();
        Screen::SetSize(height * 9 / 16, height);
        raised.clear();
        MakeDetector();
        Play([](InputTimeline& t) { t.Swipe(1, {200, 200}, {200, 260}); });  // 60 pixels up
        EXPECT_EQ(raised.empty(), height == 1920) << "screen height " << height;
    }
}

TEST_F(SwipeDetectorTest, WiredEventFromASceneFileReachesItsMethodWithItsArgument) {
    UseTempAssets();
    WriteAsset("scenes/Swipes.json", R"({"objects": [
      {"id": 1, "name": "Controller", "components": [{"type": "TurnTarget"}]},
      {"id": 2, "name": "Swipe", "components": [{"type": "SwipeDetector", "fields": {
        "mMinDistance": 100,
        "mOnSwipeUp": [{"target": 1, "method": "Turn", "arg": "up"}],
        "mOnSwipeLeft": [{"target": 1, "method": "Turn", "arg": "left"}]}}]}
    ]})");
    SceneManager::LoadScene("scenes/Swipes.json");
    Play(
        [](InputTimeline& t) {
            t.Swipe(1, {270, 200}, {270, 700});
            // Lifts in frame 10 + 3 + 1 = 14, before the next gesture starts. It also shows that
            // mouse and finger reach the same wired events.
            t.Swipe(10, {500, 480}, {100, 480}, 3, InputTimeline::Pointer::Mouse);
            t.Swipe(16, {270, 200}, {330, 200});  // right: not wired
        },
        30);
    auto* target = engine->Find("Controller")->GetComponent<TurnTarget>();
    EXPECT_EQ(target->turns, (std::vector<std::string>{"up", "left"}));
}

}  // namespace
