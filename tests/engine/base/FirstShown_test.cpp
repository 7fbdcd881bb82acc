#include "engine/base/FirstShown.h"

#include <filesystem>
#include <functional>
#include <thread>

#include "engine/base/Application.h"
#include "engine/base/FileUtil.h"
#include "engine/base/Log.h"
#include "engine/base/Prefs.h"
#include "engine/base/ProcessClock.h"
#include "tests/support/FaultyDisk.h"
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

// Work put off for the start runs once, right after the frame that shows it; without a window
// (headless) or with nothing watched, nothing waits.
TEST_F(FirstShownTest, WorkPutOffRunsOnceTheWatchedThingIsShownAndOnlyAWindowWaits) {
    bool visible = false;
    int ran = 0;
    eng::FirstShown::Watch("START", [&] { return visible; });
    eng::FirstShown::WhenShown([&] { ++ran; });
    EXPECT_EQ(ran, 1) << "a headless run put work off";

    eng::Application::SetHeadless(false);
    ASSERT_TRUE(eng::FirstShown::Awaited());
    eng::FirstShown::WhenShown([&] { ran += 10; });
    Frame(1, visible, false, false, nullptr);
    EXPECT_EQ(ran, 1);
    Frame(2, visible, true, true, [&] { EXPECT_EQ(ran, 1) << "ran before the frame was drawn"; });
    EXPECT_EQ(ran, 11);
    EXPECT_FALSE(eng::FirstShown::Awaited());
    Frame(3, visible, true, true, nullptr);
    eng::FirstShown::WhenShown([&] { ran += 100; });
    EXPECT_EQ(ran, 111);

    eng::FirstShown::Reset();
    EXPECT_FALSE(eng::FirstShown::Awaited()) << "nothing watched is awaited";
}

// Preferences set while a window waits for its start are written together once it is shown,
// with every value set; a write that fails then is reported and made again by the next change.
TEST_F(FirstShownTest, PrefsSetBeforeTheStartIsShownAreWrittenOnceThenAndFailuresRetried) {
    test::FaultyDisk disk;
    disk.failAt = 1;
    bool visible = false;
    eng::Application::SetHeadless(false);
    eng::FirstShown::Watch("START", [&] { return visible; });
    eng::Prefs::SetInt("GameTime", 0);
    eng::Prefs::SetString("GameTimeDate", "20270104");
    eng::Prefs::SetString("load_game", "1");
    EXPECT_EQ(disk.writes, 0);
    EXPECT_EQ(eng::Prefs::GetString("GameTimeDate"), "20270104");

    Frame(1, visible, true, true, nullptr);
    EXPECT_EQ(disk.writes, 1);
    EXPECT_EQ(disk.failures, 1);
    EXPECT_TRUE(eng::Log::Contains("cannot write '" + dataDir + "/prefs.json'"));
    eng::Prefs::SetInt("GameTime", 5);
    EXPECT_EQ(disk.writes, 2) << "a change after the start waited";
    eng::Prefs::Open(dataDir);
    EXPECT_EQ(eng::Prefs::GetInt("GameTime", -1), 5);
    EXPECT_EQ(eng::Prefs::GetString("GameTimeDate"), "20270104");
    EXPECT_EQ(eng::Prefs::GetString("load_game"), "1");
}

// A window closed before its start showed writes what waited when the preferences are flushed.
TEST_F(FirstShownTest, PrefsThatWaitedAreWrittenByFlush) {
    eng::Application::SetHeadless(false);
    eng::FirstShown::Watch("START", [] { return false; });
    eng::Prefs::SetInt("window_width", 600);
    EXPECT_FALSE(std::filesystem::exists(dataDir + "/prefs.json"));
    eng::Prefs::Flush();
    eng::Prefs::Open(dataDir);
    EXPECT_EQ(eng::Prefs::GetInt("window_width", -1), 600);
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
