/*
 * Checks in which frame a routine goes on after each kind of wait, and what ends it early. Host's
 * routines write events, some with the frame number, and the tests advance a known number of
 * frames and compare. StartRoutine runs a routine up to its first wait at once, before any frame
 * passes.
 */
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/TestSupport.h"

namespace {

struct Host : eng::Component {
    ENG_COMPONENT(Host)
    std::vector<std::string> events;
    bool flag = false;

    eng::Routine Inner() {
        events.push_back("inner start " + std::to_string(eng::Time::FrameCount()));
        co_await eng::NextFrame{};
        events.push_back("inner end " + std::to_string(eng::Time::FrameCount()));
    }
    eng::Routine Outer() {
        events.push_back("outer " + std::to_string(eng::Time::FrameCount()));
        co_await eng::Seconds{0.5f};
        events.push_back("after seconds " + std::to_string(eng::Time::FrameCount()));
        // Inner's first step runs in this same frame, and Outer goes on in the very frame Inner
        // ends: start at 30, both ends at 31.
        co_await Inner();
        events.push_back("after inner " + std::to_string(eng::Time::FrameCount()));
        co_await eng::Until{[this] { return flag; }};
        events.push_back("after until " + std::to_string(eng::Time::FrameCount()));
        co_await eng::EndOfFrame{};
        events.push_back("end of frame " + std::to_string(eng::Time::FrameCount()));
    }
    eng::Routine Forever() {
        for (;;) {
            events.push_back("tick");
            co_await eng::NextFrame{};
        }
    }
    eng::Routine Failing() {
        co_await eng::NextFrame{};
        throw std::runtime_error("routine failed");
    }
};

struct Loader : eng::Component {
    ENG_COMPONENT(Loader)
    long doneFrame = -1;
    eng::Routine Go() {
        co_await eng::SceneManager::LoadSceneAsync("Tiny", eng::LoadSceneMode::Additive);
        doneFrame = eng::Time::FrameCount();
    }
};

using RoutineTest = test::EngineTest;

TEST_F(RoutineTest, WaitsResumeInTheExpectedFrames) {
    auto* host = engine->CreateObject("host")->AddComponent<Host>();
    host->StartRoutine(host->Outer());  // first step runs at once, in frame 0
    Frames(30);                         // running time 0.5 s at frame 30
    Frames(3);
    // Set after frame 33, so the Until wait first sees it true in frame 34. The end-of-frame wait
    // then finishes within that same frame.
    host->flag = true;
    Frames(1);
    EXPECT_EQ(host->events, (std::vector<std::string>{"outer 0", "after seconds 30", "inner start 30", "inner end 31",
                                                      "after inner 31", "after until 34", "end of frame 34"}));
    EXPECT_EQ(engine->RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, RoutineStopsWithItsOwnerAndOnDeactivation) {
    auto* host = engine->CreateObject("host")->AddComponent<Host>();
    host->StartRoutine(host->Forever());
    Frames(2);
    // One tick from StartRoutine itself and one from each of the two frames.
    EXPECT_EQ(host->events.size(), 3u);
    host->GetObject()->SetActive(false);
    // Reactivating doesn't bring the routine back: the count stays at 3 and it has to be started
    // anew.
    host->GetObject()->SetActive(true);
    Frames(2);
    EXPECT_EQ(host->events.size(), 3u);

    host->StartRoutine(host->Forever());
    eng::Destroy(host->GetObject());
    Frames(3);
    EXPECT_EQ(engine->RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, FailingRoutineIsLoggedAndEnds) {
    auto* host = engine->CreateObject("host")->AddComponent<Host>();
    host->StartRoutine(host->Failing());
    Frames(2);
    // The message names the component type and its object, with the plain word "routine" in place
    // of the method's name.
    EXPECT_TRUE(eng::Log::Contains("Exception in Host.routine on 'host': routine failed"));
    EXPECT_EQ(engine->RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, AwaitingASceneOperationResumesTheFrameAfterItIsDone) {
    UseTempAssets();
    WriteAsset("scenes/Tiny.json", R"({"objects": [{"id": 1, "name": "T"}]})");
    auto* l = engine->CreateObject("l")->AddComponent<Loader>();
    Frames(1);
    l->StartRoutine(l->Go());  // requested between frames: carried out at the end of frame 2
    Frames(3);
    // Frames 2 to 4 have run by now. Going on one frame late would give 4, and not at all would
    // leave -1.
    EXPECT_EQ(l->doneFrame, 3);
    EXPECT_NE(engine->Find("T"), nullptr);
}

}  // namespace
