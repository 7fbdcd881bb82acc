/*
 * Plays scripted key, tap and swipe gestures through a timeline and checks what a game would see
 * in each frame. Most playback tests attach the timeline to the running engine, step whole frames
 * and read the polled input state, so each Frames call moves the expectations that follow it.
 * Frame numbers start at 1 and gestures may be added in any order, while fingers are given out by
 * start frame. The remaining tests build timelines from JSON or from calls that break a limit, and
 * pin both the exception type and the words that lead the user to the bad entry.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/InputTimeline.h"
#include "tests/support/TestSupport.h"

using namespace eng;
using nlohmann::json;

namespace {

class InputTimelineTest : public test::EngineTest {
protected:
    // Goes through the current InputSystem, so the fixture's engine must be running. The tests
    // pass a copy of their shared_ptr and can still ask the timeline for LastFrame after playback.
    void Attach(std::shared_ptr<InputTimeline> t) { InputSystem::Current().AddBackend(std::move(t)); }
};

TEST_F(InputTimelineTest, FramesCountFromTheFirstFrameAfterAttaching) {
    Frames(5);
    auto t = std::make_shared<InputTimeline>();
    // Pressed in frame 2 and released in frame 2 + 3 = 5 of the timeline. Five engine frames have
    // already run, so these are the engine's seventh and tenth; counting from engine start would
    // put the press in the past.
    t->Key(2, Key::A, 3);
    Attach(t);
    Frames(1);
    EXPECT_FALSE(Input::GetKey(Key::A));
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(Key::A));
    Frames(2);
    EXPECT_TRUE(Input::GetKey(Key::A));
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(Key::A));
    EXPECT_EQ(t->LastFrame(), 5);
}

TEST_F(InputTimelineTest, SwipeMovesEvenlyAndLiftsInTheFrameAfterItsLastMove) {
    auto t = std::make_shared<InputTimeline>();
    // Four frames means four moves after the touch lands: down in frame 1, moves of (500 - 100) /
    // 4 = 100 in frames 2 to 5, lift in frame 6.
    t->Swipe(1, {100, 100}, {100, 500}, 4);
    Attach(t);
    std::vector<float> ys;
    std::vector<TouchPhase> phases;
    for (int f = 1; f <= 6; ++f) {
        Frames(1);
        // Must hold in frame 6 too: a touch that has just ended is still listed for that frame.
        // ASSERT stops the test before GetTouch(0) is asked for a touch that is not there.
        ASSERT_EQ(Input::TouchCount(), 1) << "frame " << f;
        ys.push_back(Input::GetTouch(0).position.y);
        phases.push_back(Input::GetTouch(0).phase);
    }
    // The lift repeats the end position, hence 500 twice. Exact float comparison works here
    // because these steps are whole numbers.
    EXPECT_EQ(ys, (std::vector<float>{100, 200, 300, 400, 500, 500}));
    using P = TouchPhase;
    EXPECT_EQ(phases, (std::vector<P>{P::Began, P::Moved, P::Moved, P::Moved, P::Moved, P::Ended}));
    EXPECT_EQ(t->LastFrame(), 6);
}

TEST_F(InputTimelineTest, OverlappingTouchGesturesUseDifferentFingers) {
    auto t = std::make_shared<InputTimeline>();
    // The taps cover frames 3 to 5, 1 to 6 and 7 to 8. Finger 0 belongs to the one starting in
    // frame 1 although it was added second, so fingers cannot be handed out at the moment a
    // gesture is added.
    t->Tap(3, {10, 10}, 2).Tap(1, {50, 50}, 5).Tap(7, {90, 90});  // added out of order on purpose
    Attach(t);
    Frames(3);
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(50, 50));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    Frames(4);  // both lifted by now: the next tap takes finger 0 again
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(90, 90));
}

TEST_F(InputTimelineTest, EachTouchTakesTheLowestFingerLiftedBeforeItStarts) {
    InputTimeline t;
    t.Tap(1, {0, 0}, 9)     // frames 1 to 10: finger 0
        .Tap(2, {0, 0}, 1)  // lifted in frame 3: finger 1
        .Tap(3, {0, 0}, 1)  // starts in the frame finger 1 lifts, so still busy: finger 2
        .Tap(5, {0, 0})     // fingers 1 and 2 are free again: the lower one
        .Tap(5, {0, 0})
        .Swipe(20, {0, 0}, {5, 5});  // everything lifted: finger 0 again
    std::vector<InputEvent> events;
    // Polled directly, without an engine. The second call jumps over all frames in between, so the
    // expected list also requires that skipped frames still deliver their events, in order, and
    // that Poll appends to the vector instead of clearing it.
    t.Poll(1, events);
    t.Poll(t.LastFrame(), events);
    std::vector<int> fingers;
    for (const InputEvent& e : events)
        if (e.type == InputEvent::Type::TouchDown) fingers.push_back(e.id);
    EXPECT_EQ(fingers, (std::vector<int>{0, 1, 2, 1, 2, 0}));
}

TEST_F(InputTimelineTest, MouseGesturesMustNotOverlap) {
    InputTimeline t;
    t.Tap(1, {0, 0}, 3, InputTimeline::Pointer::Mouse);
    // The tap is down from frame 1 and lifts in frame 4, so a start in frame 3 collides.
    EXPECT_THROW(t.Swipe(3, {0, 0}, {9, 9}, 2, InputTimeline::Pointer::Mouse), std::invalid_argument);
    // Also shows that the refused swipe left nothing behind: it would have held the mouse from
    // frame 3 to its lift in frame 6, and this tap in frame 5 would then be refused as well.
    EXPECT_NO_THROW(t.Tap(5, {0, 0}, 1, InputTimeline::Pointer::Mouse));
    EXPECT_NO_THROW(t.Tap(2, {0, 0}));  // a finger may overlap the mouse
}

TEST_F(InputTimelineTest, FileFormsTurnIntoTheSameGestures) {
    // The swipe given only as "down" depends on this size: it starts at the centre (200, 400) and
    // travels 800 / 4 = 200. Its y falls from 400 to 200, so y grows upwards.
    Screen::SetSize(400, 800);
    auto t = InputTimeline::FromJson(json::parse(R"({"events": [
        {"frame": 1, "key": "Escape", "hold": 2},
        {"frame": 2, "tap": [40, 60], "pointer": "mouse"},
        {"frame": 4, "swipe": {"from": [0, 0], "to": [30, 0]}, "frames": 3},
        {"frame": 10, "swipe": "down", "frames": 2}
    ]})"),
                                     "test");
    Attach(t);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition(), glm::vec2(40, 60));
    // A tap with the mouse pointer must reach the game as a button press alone, not as a touch as
    // well.
    EXPECT_EQ(Input::TouchCount(), 0);
    Frames(5);  // frame 7: the swipe's last move
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(30, 0));
    Frames(3);  // frame 10: from the middle of the screen...
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(200, 400));
    Frames(2);  // ...a quarter of its height down
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(200, 200));
    // The last swipe lands in frame 10, moves in 11 and 12 and lifts in 13.
    EXPECT_EQ(t->LastFrame(), 13);
}

TEST_F(InputTimelineTest, BadFileEntriesNameTheEventAndField) {
    // Each document is paired with a fragment its error must contain. Event indices count from 0,
    // and unknown fields are refused rather than ignored. Among the bounds, 1099511627776 is 2^40,
    // which would become 0 if cut to 32 bits before the range check, and 1e300 is a valid double
    // but beyond the range of float.
    const std::pair<const char*, const char*> cases[] = {
        {R"([])", "expected {\"events\""},
        {R"({"events": [{"frame": 1, "key": "W"}], "extra": 1})", "expected {\"events\""},
        {R"({"events": [{"key": "W"}]})", "event 0, field 'frame': is required"},
        {R"({"events": [{"frame": 0, "key": "W"}]})", "event 0, field 'frame': expected an integer of at least 1"},
        {R"({"events": [{"frame": 1, "key": "W"}, {"frame": 2, "key": "Enter"}]})",
         "event 1, field 'key': unknown key"},
        {R"({"events": [{"frame": 1}]})", "event 0: needs exactly one of"},
        {R"({"events": [{"frame": 1, "key": "W", "tap": [1, 2]}]})", "event 0: needs exactly one of"},
        {R"({"events": [{"frame": 1, "tap": [1]}]})", "event 0, field 'tap': expected a screen point"},
        {R"({"events": [{"frame": 1, "tap": [1, 2], "hold": 0}]})", "event 0, field 'hold'"},
        {R"({"events": [{"frame": 1, "tap": [1, 2], "frames": 3}]})", "event 0, field 'frames'"},
        {R"({"events": [{"frame": 1, "tap": [1, 2], "pointer": "pen"}]})", "event 0, field 'pointer'"},
        {R"({"events": [{"frame": 1, "swipe": "sideways"}]})", "event 0, field 'swipe'"},
        {R"({"events": [{"frame": 1, "swipe": {"from": [0, 0]}}]})", "event 0, field 'swipe'"},
        {R"({"events": [{"frame": 1, "swipe": {"from": [0, 0], "to": [1, "x"]}}]})", "field 'swipe.to'"},
        {R"({"events": [{"frame": 1, "key": "W", "speed": 2}]})", "event 0, field 'speed': no such field"},
        {R"({"events": [{"frame": 1, "tap": [0, 0], "pointer": "mouse", "hold": 4},
                        {"frame": 2, "tap": [0, 0], "pointer": "mouse"}]})",
         "event 1: InputTimeline: the mouse gesture at frame 2 overlaps"},
        // Bounds: a file can ask for no stall and no huge memory.
        {R"({"events": [{"frame": 10000001, "key": "W"}]})",
         "event 0, field 'frame': expected a frame from 1 to 10000000"},
        {R"({"events": [{"frame": 9223372036854775807, "key": "W", "hold": 5}]})", "event 0, field 'frame'"},
        {R"({"events": [{"frame": 1, "key": "W", "hold": 1099511627776}]})",
         "event 0, field 'hold': expected an integer from 1 to 1000000"},
        {R"({"events": [{"frame": 1, "swipe": "up", "frames": 3601}]})",
         "event 0, field 'frames': expected an integer from 1 to 3600"},
        {R"({"events": [{"frame": 1, "tap": [1e300, 0]}]})", "event 0, field 'tap'"},
    };
    for (auto [doc, expected] : cases) {
        try {
            InputTimeline::FromJson(json::parse(doc), "input file 'x.json'");
            // Reached only when nothing was thrown. ADD_FAILURE does not leave the loop, so one
            // accepted document does not hide the results of the others.
            ADD_FAILURE() << "accepted: " << doc;
        } catch (const std::runtime_error& e) {
            // Only runtime_error is caught, while the timeline's own calls throw invalid_argument,
            // a logic_error. The overlap case therefore passes only if FromJson turns that
            // exception into a runtime_error and puts the event in front of its text.
            const std::string msg = e.what();
            // With a start position of 0, rfind can match only at the very beginning, so the
            // source name has to lead the message.
            EXPECT_EQ(msg.rfind("input file 'x.json'", 0), 0u) << msg;
            EXPECT_NE(msg.find(expected), std::string::npos) << "message: " << msg << "\nexpected: " << expected;
        }
    }
}

TEST_F(InputTimelineTest, TooManyEventsOrSwipeFramesAreAClearError) {
    json many = {{"events", json::array()}};
    // The <= adds one event more than allowed, 10001 in all. Each is valid by itself, so the count
    // is the only reason to refuse the document.
    for (size_t i = 0; i <= InputTimeline::kMaxGestures; ++i) many["events"].push_back({{"frame", 1}, {"key", "W"}});
    EXPECT_THROW(
        {
            try {
                InputTimeline::FromJson(many, "input file 'x.json'");
            } catch (const std::runtime_error& e) {
                EXPECT_NE(std::string(e.what()).find("holds 10001 events, more than the 10000 allowed"),
                          std::string::npos)
                    << e.what();
                // Rethrown so that the surrounding EXPECT_THROW still sees the exception and can
                // check its type after the message has been read.
                throw;
            }
        },
        std::runtime_error);
    // A file is refused while it is read, at the first event past the bound.
    const std::string file = test::MakeTempDir("timeline") + "/many.json";
    test::WriteText(file, many.dump());
    try {
        InputTimeline::Load(file);
        ADD_FAILURE() << "10001 events were taken";
    } catch (const std::runtime_error& e) {
        // The wording differs from the FromJson error above, which knows the full count; a reader
        // that stops early can only say that the limit was passed.
        EXPECT_NE(std::string(e.what()).find("a list of more than 10000 elements"), std::string::npos) << e.what();
    }
    InputTimeline t;
    // Uses up the total with swipes of the greatest length. Integer division rounds down, so
    // whatever remains is too small for one more.
    for (long i = 0; i < InputTimeline::kMaxSwipeFramesInAll / InputTimeline::kMaxSwipeFrames; ++i)
        t.Swipe(1 + i * 4000, {0, 0}, {1, 1}, int(InputTimeline::kMaxSwipeFrames));
    // Touch gestures may overlap, so starting at frame 1 again is no reason to refuse; only the
    // total over all swipes is.
    EXPECT_THROW(t.Swipe(1, {0, 0}, {1, 1}, int(InputTimeline::kMaxSwipeFrames)), std::invalid_argument);
}

TEST_F(InputTimelineTest, LoadNamesAMissingOrBrokenFile) {
    const std::string dir = test::MakeTempDir("input");
    test::WriteText(dir + "/broken.json", "{\"events\": [");
    // One file cannot be opened and the other ends in the middle of its list. Both must surface as
    // a runtime_error with the full path; the JSON library's own parse error is not derived from
    // that type and would escape the catch.
    for (const std::string name : {"missing.json", "broken.json"}) {
        try {
            InputTimeline::Load(dir + "/" + name);
            ADD_FAILURE() << name;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("input file '" + dir + "/" + name + "'"), std::string::npos)
                << e.what();
        }
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
