/*
 * Loads templates and scenes out of one encrypted bundle, through the whole chain from a short
 * name to live objects. The path parser finds the bundle and entry, the manager brings the bundle
 * in, and the service builds the objects. Each asynchronous call returns a result object that
 * moves on as frames run and reports through callbacks, so the tests add their listeners before
 * running the next frame. Parser and manager have to work from the same manifest, which the
 * fixture ensures.
 */
#include "engine/bundles/ResourceService.h"

#include <gtest/gtest.h>

#include "engine/scene/SceneLoader.h"
#include "tests/support/BundleFolder.h"

namespace {

// Ids count within one file: 1 is the root here and the crate in its own file. The level places
// two crates, and each of those brings in a lid, so templates are nested two deep.
const char* kLevel = R"({"objects": [
  {"id": 1, "name": "LevelRoot"},
  {"id": 2, "prefab": "prefabs/Crate.json", "parent": 1},
  {"id": 3, "prefab": "prefabs/Crate.json", "parent": 1}]})";
const char* kCrate =
    R"({"objects": [{"id": 1, "name": "Crate"}, {"id": 2, "prefab": "prefabs/Lid.json", "parent": 1}]})";
const char* kLid = R"({"objects": [{"id": 1, "name": "Lid"}]})";

class ResourceServiceTest : public test::EngineTest {
protected:
    std::string folder;
    std::shared_ptr<eng::BundleManifest> manifest;
    std::shared_ptr<eng::ResourceService> resources;

    void SetUp() override {
        EngineTest::SetUp();
        folder = test::MakeTempDir("bundles");
        // Broken.json is cut-off JSON inside a sound bundle, so it does no harm until that
        // template itself is asked for.
        Use({test::WriteBundle(folder, "level",
                               {{"scenes/Crates_1.json", kLevel},
                                {"prefabs/Crate.json", kCrate},
                                {"prefabs/Lid.json", kLid},
                                {"prefabs/Broken.json", "{\"objects\": ["}},
                               test::TestDecryptor())});
    }
    // Replaces manifest, parser, manager and service together. A new manager has no loaded
    // bundles, so the next load reads the file again.
    void Use(std::vector<eng::BundleInfo> bundles) {
        manifest = std::make_shared<eng::BundleManifest>(std::move(bundles));
        resources = std::make_shared<eng::ResourceService>(
            std::make_shared<eng::BundlePathParser>(manifest),
            std::make_shared<eng::BundleManager>(manifest, std::make_shared<test::FolderLoaderBuilder>(folder)));
    }
    template <class Result>
    void RunUntilDone(const std::shared_ptr<Result>& result) {
        // Gives up after 20 frames. The assertion below returns from this helper only, so the
        // calling test carries on after a failure here.
        for (int i = 0; i < 20 && !result->IsDone(); ++i) Frames(1);
        ASSERT_TRUE(result->IsDone());
    }
};

TEST_F(ResourceServiceTest, TemplatesComeInTheOrderAskedWithTheirOwnInnerTemplates) {
    // Lid is asked for first although the bundle lists Crate first, so the order of the result
    // cannot come from the bundle.
    auto result = resources->LoadTemplatesAsync({"Lid", "Crate"});
    int callbacks = 0;
    result->OnCallback([&](eng::TemplatesLoadingResult&) { ++callbacks; });
    RunUntilDone(result);
    EXPECT_EQ(callbacks, 1);
    ASSERT_TRUE(result->Error().empty()) << result->Error();
    ASSERT_EQ(result->Objects().size(), 2u);
    EXPECT_EQ(result->Objects()[0]->Name(), "Lid");
    EXPECT_EQ(result->Objects()[1]->Name(), "Crate");
    EXPECT_FLOAT_EQ(result->Progress(), 1.0f);
    // A copy of the crate carries a copy of the bundle's lid, not a shipped file's.
    eng::SceneObject* copy = eng::Instantiate(result->Objects()[1]);
    ASSERT_EQ(copy->Children().size(), 1u);
    EXPECT_EQ(copy->Children()[0]->Name(), "Lid");
}

TEST_F(ResourceServiceTest, AFailedTemplateLoadCarriesTheErrorAndNoObjects) {
    struct Case {
        std::vector<std::string> names;
        const char* expected;
    };
    // In the first case Crate could be loaded and only Missing fails, yet no objects are handed
    // out: a template load succeeds as a whole or not at all.
    for (const Case& c : {Case{{"Crate", "Missing"}, "template 'Missing' is in no bundle"},
                          Case{{"Broken"}, "prefabs/Broken.json': not valid JSON"}}) {
        auto result = resources->LoadTemplatesAsync(c.names);
        RunUntilDone(result);
        EXPECT_TRUE(result->Objects().empty());
        EXPECT_NE(result->Error().find(c.expected), std::string::npos) << result->Error();
    }
}

TEST_F(ResourceServiceTest, ASceneHeldBackStaysInactiveUntilAllowed) {
    auto result = resources->LoadSceneAsync("Crates_1", eng::LoadSceneMode::Additive);
    // Must come before the first frame runs, or the scene could become active before it is held.
    result->SetAllowSceneActivation(false);
    std::vector<eng::LoadState> states;
    std::vector<float> progress;
    result->OnStateChangedCallback([&](eng::LoadState s, eng::SceneLoadingResult&) { states.push_back(s); });
    result->OnProgressCallback([&](float p) { progress.push_back(p); });
    // More frames than the load needs, so the result is resting at SceneActivationReady and not
    // merely on its way there.
    Frames(10);
    EXPECT_EQ(states,
              (std::vector<eng::LoadState>{eng::LoadState::AssetBundleLoaded, eng::LoadState::SceneActivationReady}));
    EXPECT_FALSE(result->IsDone());
    // While held, the level's objects cannot be found in the engine and the scene manager does not
    // know the scene.
    EXPECT_EQ(engine->Find("LevelRoot"), nullptr);
    EXPECT_EQ(eng::SceneManager::GetSceneByName("Crates_1"), nullptr);

    result->SetAllowSceneActivation(true);
    RunUntilDone(result);
    EXPECT_EQ(states.back(), eng::LoadState::Completed);
    ASSERT_NE(result->GetScene(), nullptr);
    EXPECT_EQ(result->GetScene()->name, "Crates_1");
    eng::SceneObject* root = engine->Find("LevelRoot");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Children().size(), 2u);
    // Progress may repeat a value but never goes back, including across the time the scene was
    // held.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
}

TEST_F(ResourceServiceTest, ASceneThatCannotLoadEndsFailedWithTheReason) {
    struct Case {
        const char* scene;
        const char* expected;
    };
    for (const Case& c : {Case{"Nowhere_1", "scene 'Nowhere_1' is in no bundle"}}) {
        auto result = resources->LoadSceneAsync(c.scene);
        std::vector<eng::LoadState> states;
        // Added after the load was asked for, so even a name that no bundle has must report its
        // failure to a listener that comes this late.
        result->OnStateChangedCallback([&](eng::LoadState s, eng::SceneLoadingResult&) { states.push_back(s); });
        RunUntilDone(result);
        // Failed is the only state reported: with no bundle to load, AssetBundleLoaded must not
        // come first.
        EXPECT_EQ(states, std::vector<eng::LoadState>{eng::LoadState::Failed});
        EXPECT_NE(result->Error().find(c.expected), std::string::npos) << result->Error();
    }
    // A bundle that changed after the manifest was written is refused for its hash.
    test::WriteText(folder + "/level.bundle", "replaced");
    // The same entries with their old hash go into a new service. The argument is a copy, so it
    // outlives the manifest that Use replaces, and the new manager cannot hand out a bundle loaded
    // before the file changed.
    Use({manifest->Bundles()});
    auto result = resources->LoadSceneAsync("Crates_1");
    RunUntilDone(result);
    EXPECT_EQ(result->State(), eng::LoadState::Failed);
    EXPECT_NE(result->Error().find("SHA-256"), std::string::npos) << result->Error();
}

}  // namespace
