// A chain of scene steps in one routine: unloading one scene and loading the next.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/TestSupport.h"

namespace {

// Notes the frame in which each wait ends, which lets a test tell a step resumed within the same
// pass from one resumed a frame later.
struct Chain : eng::Component {
    ENG_COMPONENT(Chain)
    std::vector<std::string> events;

    eng::Routine Go() {
        // Next is requested only once this wait is over, so the load is never asked for while Old
        // is still being unloaded.
        co_await eng::SceneManager::UnloadSceneAsync("Old");
        events.push_back("Old out " + std::to_string(eng::Time::FrameCount()));
        co_await eng::SceneManager::LoadSceneAsync("Next", eng::LoadSceneMode::Additive);
        events.push_back("Next in " + std::to_string(eng::Time::FrameCount()));
    }
};

class SceneChainTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        UseTempAssets();
        WriteAsset("scenes/Old.json", R"({"objects": [{"id": 1, "name": "OldThing"}]})");
        WriteAsset("scenes/Next.json", R"({"objects": [{"id": 1, "name": "NextThing"}]})");
        eng::SceneManager::LoadScene("Old", eng::LoadSceneMode::Additive);
    }
};

// The two kinds of wait differ. The unload's waiter resumes inside the pass that finished it,
// early enough for its load request to be carried out in that same pass. The load's waiter resumes
// one frame later.
TEST_F(SceneChainTest, AnUnloadsWaiterGoesOnInItsPassAndALoadsWaiterInTheNextFrame) {
    auto* chain = engine->CreateObject("chain")->AddComponent<Chain>();
    // The chain has to outlive the unload of Old, because its routine resumes after that.
    chain->GetObject()->MarkPersistent();
    Frames(1);
    chain->StartRoutine(chain->Go());
    Frames(1);  // frame 2: the unload is done at its end, and the load asked for then as well
    EXPECT_EQ(chain->events, std::vector<std::string>{"Old out 2"});
    EXPECT_EQ(eng::SceneManager::GetSceneByName("Old"), nullptr);
    // Next is already loaded in frame 2, yet events has no entry for it until frame 3.
    EXPECT_NE(eng::SceneManager::GetSceneByName("Next"), nullptr);
    EXPECT_NE(engine->Find("NextThing"), nullptr);
    // The loaded scene's objects start before its waiter hears of it.
    Frames(1);
    EXPECT_EQ(chain->events, (std::vector<std::string>{"Old out 2", "Next in 3"}));
    // Zero shows that Go ran to its end and was not left suspended at a wait.
    EXPECT_EQ(engine->RunningRoutineCount(), 0u);
}

TEST_F(SceneChainTest, AnUnloadDoneInThePassDoesNotWakeTheWaiterOfALoadDoneBeforeIt) {
    auto* chain = engine->CreateObject("chain")->AddComponent<Chain>();
    chain->GetObject()->MarkPersistent();
    bool resumed = false;
    // The operation and the flag are passed as parameters, so the coroutine frame keeps its own
    // shared_ptr and reference. Captures of a lambda would live in the closure object, which may
    // be gone on resumption.
    struct Waiter {
        static eng::Routine On(std::shared_ptr<eng::AsyncOperation> op, bool& resumed) {
            co_await op;
            resumed = true;
        }
    };
    // LoadSceneAsync runs while the arguments are evaluated, so the load is requested before the
    // unload on the next line. That order is what the test depends on.
    chain->StartRoutine(Waiter::On(eng::SceneManager::LoadSceneAsync("Next", eng::LoadSceneMode::Additive), resumed));
    eng::SceneManager::UnloadSceneAsync("Old");
    Frames(1);
    EXPECT_NE(engine->Find("NextThing"), nullptr);
    EXPECT_EQ(eng::SceneManager::GetSceneByName("Old"), nullptr);
    EXPECT_FALSE(resumed) << "a load's waiter goes on in the next frame, after the new objects start";
    Frames(1);
    EXPECT_TRUE(resumed);
}

}  // namespace
