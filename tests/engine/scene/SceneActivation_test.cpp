/*
 * Checks additive scene loads that run asynchronously: one held back, one built from an in-memory
 * document and one that fails. Each test requests the load, runs frames so the engine can work on
 * it, then compares the returned operation with the scenes and objects that exist. Operations
 * finish in the order they were requested, so a held load also keeps back the ones behind it.
 */
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "tests/support/TestSupport.h"

namespace {

class SceneActivationTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        UseTempAssets();
        WriteAsset("scenes/Held.json", R"({"objects": [{"id": 1, "name": "HeldThing"}]})");
        WriteAsset("scenes/After.json", R"({"objects": [{"id": 1, "name": "AfterThing"}]})");
    }
};

TEST_F(SceneActivationTest, AHeldLoadCreatesNothingUntilAllowedAndLaterOperationsWaitBehindIt) {
    auto held = eng::SceneManager::LoadSceneAsync("Held", eng::LoadSceneMode::Additive);
    held->allowSceneActivation = false;
    auto after = eng::SceneManager::LoadSceneAsync("After", eng::LoadSceneMode::Additive);
    Frames(5);
    EXPECT_FALSE(held->isDone());
    // Progress stops at 0.9 while activation is held. The scene and its objects do not exist yet,
    // so neither lookup below finds anything.
    EXPECT_FLOAT_EQ(held->progress(), 0.9f);
    EXPECT_EQ(eng::SceneManager::GetSceneByName("Held"), nullptr);
    EXPECT_EQ(engine->Find("HeldThing"), nullptr);
    EXPECT_FALSE(after->isDone());  // asked for later, so it comes later

    held->allowSceneActivation = true;
    // One frame is enough for both: releasing the first load also lets the waiting one finish in
    // the same frame.
    Frames(1);
    EXPECT_TRUE(held->isDone());
    EXPECT_TRUE(after->isDone());
    EXPECT_NE(engine->Find("HeldThing"), nullptr);
    EXPECT_NE(engine->Find("AfterThing"), nullptr);
}

TEST_F(SceneActivationTest, ADocumentFromElsewhereLoadsUnderItsOwnName) {
    // The three parts are the scene's name, the source used in error messages and the parsed JSON.
    // No asset is written here, so the content can only come from this document.
    eng::SceneDocument scene{"Bundled_1", "levels.bundle:scenes/Bundled_1.json",
                             nlohmann::json::parse(R"({"objects": [{"id": 1, "name": "FromBundle"}]})")};
    auto op = eng::SceneManager::LoadSceneAsync(std::move(scene), eng::LoadSceneMode::Additive);
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_NE(eng::SceneManager::GetSceneByName("Bundled_1"), nullptr);
    EXPECT_NE(engine->Find("FromBundle"), nullptr);
}

TEST_F(SceneActivationTest, AFailedLoadSaysWhyAndNeverEnds) {
    eng::SceneDocument scene{"Broken", "levels.bundle:scenes/Broken.json",
                             nlohmann::json::parse(R"({"objects": [{"id": 1, "components": [{"type": "Nope"}]}]})")};
    // The unknown component type does not throw here. It shows up later through failed() and
    // error(), while isDone() stays false, so code that polls only isDone() would wait forever.
    auto op = eng::SceneManager::LoadSceneAsync(std::move(scene), eng::LoadSceneMode::Additive);
    Frames(2);
    EXPECT_FALSE(op->isDone());
    EXPECT_TRUE(op->failed());
    EXPECT_NE(op->error().find("levels.bundle:scenes/Broken.json"), std::string::npos) << op->error();
    EXPECT_TRUE(eng::Log::Contains("loading scene 'Broken'"));
}

}  // namespace
