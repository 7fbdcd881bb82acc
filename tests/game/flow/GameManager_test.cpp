/*
 * Runs lists of scene loads and unloads through the manager and checks, frame by frame, when each
 * takes effect and when its callback fires. Every test starts with scene A loaded and the manager
 * on an object of its own, over tiny scene files written to temporary assets. Whether a scene is
 * present, what the callbacks recorded and what was logged are checked separately, because a scene
 * can be in before its callback has run.
 */
#include "game/flow/GameManager.h"

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/game/GameTest.h"

namespace {

using eng::LoadSceneMode;
using Tovric::GameManager;
using Tovric::SceneOperationCall;

class GameManagerTest : public test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        UseTempAssets();
        // The raw string stops inside the open name value and the last literal closes it, so B's
        // file reads {"objects": [{"id": 1, "name": "InB"}]}.
        for (const char* name : {"A", "B", "LoadGame"})
            WriteAsset(std::string("scenes/") + name + ".json",
                       std::string(R"({"objects": [{"id": 1, "name": "In)") + name + "\"}]}");
        eng::SceneManager::LoadScene("A");
        manager = engine->CreateObject("GameManager")->AddComponent<GameManager>();
    }
    bool Loaded(const std::string& name) { return eng::SceneManager::GetSceneByName(name) != nullptr; }

    GameManager* manager = nullptr;
    std::vector<std::string> calls;
};

TEST_F(GameManagerTest, OperationsOfOneListRunInOrderEachAfterThePreviousCallback) {
    // Each callback records whether the other scene is loaded at that moment: "B in, A 1" means A
    // was still there when B reported back.
    manager->SeveralSceneOperation({
        SceneOperationCall{true, "B", [&] { calls.push_back("B in, A " + std::to_string(Loaded("A"))); },
                           LoadSceneMode::Additive},
        SceneOperationCall{false, "A", [&] { calls.push_back("A out, B " + std::to_string(Loaded("B"))); }},
    });
    // The unload is not even requested before the load has reported back.
    Frames(1);
    EXPECT_TRUE(Loaded("B"));
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(eng::Log::Contains("【卸载场景】A"));
    // The load reports back in the next frame's routine pass (after B's objects started); the
    // unload it then requests is done in that frame's end-of-frame pass, whose waiter goes on
    // at once rather than a frame later.
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"B in, A 1", "A out, B 1"}));
    EXPECT_TRUE(eng::Log::Contains("【卸载场景】A"));
    EXPECT_FALSE(Loaded("A"));
    EXPECT_TRUE(eng::Log::Contains("【加载场景】B"));
}

TEST_F(GameManagerTest, EmptyListAndAbsentCallbacksRunNothing) {
    manager->SeveralSceneOperation({});
    manager->SeveralSceneOperation({SceneOperationCall{true, "B", nullptr, LoadSceneMode::Additive}});
    Frames(3);
    EXPECT_TRUE(Loaded("B"));
    // A callback left null must not keep the list's routine waiting.
    EXPECT_EQ(engine->RunningRoutineCount(), 0u);
}

TEST_F(GameManagerTest, SceneTheGameDoesNotCarryNeverReportsBack) {
    bool ran = false;
    manager->SeveralSceneOperation({SceneOperationCall{true, "Nowhere", [&] { ran = true; }}});
    // Five frames are ample: in the ordered test above a load reports back by the second.
    Frames(5);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(Loaded("A"));
}

TEST_F(GameManagerTest, UnloadLoadGameUnloadsTheLoadingSceneByName) {
    eng::SceneManager::LoadScene("LoadGame", LoadSceneMode::Additive);
    bool gone = false;
    // The flag turns true only if the callback runs and the scene has already left by then.
    manager->UnloadLoadGame([&] { gone = !Loaded("LoadGame"); });
    Frames(2);
    EXPECT_TRUE(gone);
    EXPECT_TRUE(eng::Log::Contains("【卸载场景】LoadGame"));
}

TEST_F(GameManagerTest, ManagerSurvivesSingleLoadsAndADuplicateRemovesItself) {
    manager->SeveralSceneOperation({SceneOperationCall{true, "B", nullptr, LoadSceneMode::Single}});
    Frames(2);
    EXPECT_FALSE(Loaded("A"));
    EXPECT_EQ(GameManager::instance(), manager);
    auto* duplicate = engine->CreateObject("Second")->AddComponent<GameManager>();
    // The second manager is not made persistent, and it takes its whole object with it by the next
    // frame.
    EXPECT_FALSE(duplicate->GetObject()->IsPersistent());
    Frames(1);
    EXPECT_EQ(engine->Find("Second"), nullptr);
    EXPECT_EQ(GameManager::instance(), manager);
}

}  // namespace
