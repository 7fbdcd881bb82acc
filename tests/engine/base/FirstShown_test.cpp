#include "engine/base/FirstShown.h"

#include <functional>
#include <thread>

#include "engine/base/ProcessClock.h"
#include "tests/support/TestSupport.h"

namespace {

using FirstShownTest = test::EngineTest;

// One frame: drawn with the state as it is at `visibleWhenDrawn`, then changed to
// `visibleAfter` (the end-of-frame pass) before it is presented.
void Frame(long n, bool& visible, bool visibleWhenDrawn, bool visibleAfter, const std::function<void()>& finish) {
    visible = visibleWhenDrawn;
    eng::FirstShown::OnDrawing();
    visible = visibleAfter;
    eng::FirstShown::AfterPresent(n, finish);
}

TEST_F(FirstShownTest, TheFirstPresentedFrameThatDrewItIsKeptAndLaterFramesChangeNothing) {
    bool visible = false;
    int asked = 0, finished = 0;
    eng::FirstShown::Watch("START", [&] {
        ++asked;
        return visible;
    });
    const auto finish = [&] { ++finished; };
    Frame(1, visible, false, false, finish);
    Frame(2, visible, false, true, finish);  // shown only after this frame was drawn
    EXPECT_FALSE(eng::FirstShown::Seen());
    EXPECT_EQ(eng::FirstShown::Line(), "");
    EXPECT_EQ(finished, 0) << "a frame that does not show it is not waited for";

    const double before = eng::ProcessClock::SecondsSinceStart();
    Frame(3, visible, true, false, finish);
    Frame(4, visible, false, false, finish);
    Frame(5, visible, true, true, finish);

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
    EXPECT_GE(b - a, 0.015);
    EXPECT_LT(b - a, 5.0);
}

}  // namespace
