/*
 * Feeds the first-shown tracker frame by frame: a test hands Watch a name and a visibility
 * question, then calls AfterPresent with frame numbers as if those frames had been presented. The
 * question reads a local flag, so the test decides which frames show the item. All calls are
 * static and share one state, so their order within a test matters. The process clock behind the
 * recorded time is checked separately.
 */
#include "engine/base/FirstShown.h"

#include <thread>

#include "engine/base/ProcessClock.h"
#include "tests/support/TestSupport.h"

namespace {

using FirstShownTest = test::EngineTest;

TEST_F(FirstShownTest, TheFirstPresentedFrameThatShowsItIsKeptAndLaterFramesChangeNothing) {
    bool visible = false;
    int asked = 0, finished = 0;
    eng::FirstShown::Watch("START", [&] {
        ++asked;
        return visible;
    });
    const auto finish = [&] { ++finished; };
    eng::FirstShown::AfterPresent(1, finish);
    eng::FirstShown::AfterPresent(2, finish);
    EXPECT_FALSE(eng::FirstShown::Seen());
    EXPECT_EQ(eng::FirstShown::Line(), "");
    EXPECT_EQ(finished, 0) << "a frame that does not show it is not waited for";

    // Taken just before the frame that counts, as a lower bound for the recorded time.
    const double before = eng::ProcessClock::SecondsSinceStart();
    visible = true;
    eng::FirstShown::AfterPresent(3, finish);
    visible = false;
    eng::FirstShown::AfterPresent(4, finish);
    visible = true;
    // Frames 1, 2 and 3 each ask once and frame 3 settles it, so frames 4 and 5 must leave asked
    // at 3 and finished at 1, whatever the flag says.
    eng::FirstShown::AfterPresent(5, finish);

    EXPECT_TRUE(eng::FirstShown::Seen());
    EXPECT_EQ(eng::FirstShown::Frame(), 3);
    EXPECT_EQ(asked, 3) << "once seen, it is no longer asked";
    EXPECT_EQ(finished, 1);
    EXPECT_GE(eng::FirstShown::SecondsAfterProcessStart(), before);
    EXPECT_EQ(eng::FirstShown::Line().rfind("START first shown in frame 3, ", 0), 0u) << eng::FirstShown::Line();
    EXPECT_NE(eng::FirstShown::Line().find(" ms after process start"), std::string::npos);
}

TEST_F(FirstShownTest, NothingWatchedIsNeverSeen) {
    eng::FirstShown::AfterPresent(1);
    EXPECT_FALSE(eng::FirstShown::Seen());
    EXPECT_EQ(eng::FirstShown::Frame(), 0);
}

TEST_F(FirstShownTest, ProcessTimeCountsFromBeforeOurCodeAndMovesOn) {
    const double a = eng::ProcessClock::SecondsSinceStart();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const double b = eng::ProcessClock::SecondsSinceStart();
    EXPECT_GT(a, 0.0);
    // The sleep lasts at least 20 ms, and 0.015 leaves room for clock rounding. The upper bound is
    // loose enough for a busy machine, yet a clock counting in milliseconds would give about 20
    // and fail it.
    EXPECT_GE(b - a, 0.015);
    EXPECT_LT(b - a, 5.0);
}

}  // namespace
