// A level played from the asset bundles in place of the next shipped one, in the whole game.
#include "game/shell/BundleLevel.h"

#include "engine/base/Assets.h"
#include "engine/base/Settings.h"
#include "engine/bundles/AesDecryptor.h"
#include "game/flow/GameManager.h"
#include "game/gameplay/Tree.h"
#include "game/shell/AssetBundleLauncher.h"
#include "tests/game/BootedGame.h"
#include "tests/support/BundleFolder.h"

namespace {

// Drives the booted game with a level requested from a bundle and checks which source the level
// really came from. Each case prepares any bundle files first, then calls Request, then Boot,
// because the level is loaded during boot and a later request would miss it. The log tells the two
// sources apart, and the summed tree scores give the pass score to expect from either.
class BundleLevelTest : public test::BootedGame {
protected:
    // A bundle whose Stage_1 is the shipped one with a marker object added (its templates left
    // to the shipped files).
    void WriteBundledStage1() {
        // Starting from the shipped text keeps the trees and their scores the same, so the marker
        // object alone tells the bundled scene from the shipped one.
        nlohmann::json level = nlohmann::json::parse(eng::Assets::ReadText("scenes/Stage_1.json"));
        level["objects"].push_back({{"id", 999999}, {"name", "FromTheBundle"}});
        const auto aes = std::make_shared<eng::AesDecryptor>(128, eng::Settings::GetString("bundle_key", ""),
                                                             eng::Settings::GetString("bundle_iv", ""));
        const std::string folder = Tovric::AssetBundleLauncher::BundleFolder();
        // The bundle is written first, and what WriteBundle returns becomes the manifest's one
        // entry.
        test::WriteManifest(folder,
                            {test::WriteBundle(folder, "levels", {{"scenes/Stage_1.json", level.dump()}}, aes)});
    }
    static int BundleLoads() {
        // Counts over the whole log, so the result covers every load logged so far, not just the
        // latest. A line adds at most one.
        int n = 0;
        for (const eng::LogLine& line : eng::Log::Lines())
            n += line.text.find("(asset bundle)") != std::string::npos ? 1 : 0;
        return n;
    }
    int TreeScores() {
        int sum = 0;
        for (auto* tree : engine->FindObjectsOfType<Tovric::Tree>()) sum += tree->score;
        return sum;
    }
};

TEST_F(BundleLevelTest, TheBundledLevelIsPlayedAndShownLikeAShippedOne) {
    WriteBundledStage1();
    Tovric::BundleLevel::Current().Request("Stage_1");
    Boot();
    EXPECT_TRUE(Logged("【加载场景】Stage_1 (asset bundle)"));
    ASSERT_NE(eng::SceneManager::GetSceneByName("Stage_1"), nullptr);
    EXPECT_NE(engine->Find("FromTheBundle"), nullptr);
    // Its pass score is summed before the home screen shows it, as for a shipped level.
    EXPECT_EQ(Table().mPassScore, TreeScores());
    EXPECT_EQ(Ui().battleProgressPanels[0]->gameProgressText->GetText(), "0/" + std::to_string(TreeScores()));

    // Between runs the bundled scene goes by its own name, and the next level is a shipped one.
    bool unloaded = false;
    // The unload reports its end through the callback, so frames are run until the flag is set.
    // The limit of ten makes a callback that never comes a failed check instead of an endless
    // loop.
    Tovric::GameManager::Require().UnloadBattle([&] { unloaded = true; });
    for (int i = 0; i < 10 && !unloaded; ++i) Frames(1);
    EXPECT_TRUE(unloaded);
    EXPECT_EQ(eng::SceneManager::GetSceneByName("Stage_1"), nullptr);
    Tovric::GameManager::Require().LoadBattleLogic();
    UntilLevelLoaded();
    // The log still holds the load from boot, so a count of 1 means the second load added none.
    EXPECT_EQ(BundleLoads(), 1);
    EXPECT_EQ(engine->Find("FromTheBundle"), nullptr);
}

TEST_F(BundleLevelTest, ABundledSceneNamingAPrefabByAnAbsolutePathFallsBackToTheShippedLevel) {
    nlohmann::json level = nlohmann::json::parse(eng::Assets::ReadText("scenes/Stage_1.json"));
    // This one object is enough to fail the whole bundled scene: the path is refused, the failure
    // is logged, and Stage_1 is then loaded from the shipped files.
    level["objects"].push_back({{"id", 999999}, {"prefab", "/etc/passwd"}});
    const auto aes = std::make_shared<eng::AesDecryptor>(128, eng::Settings::GetString("bundle_key", ""),
                                                         eng::Settings::GetString("bundle_iv", ""));
    const std::string folder = Tovric::AssetBundleLauncher::BundleFolder();
    test::WriteManifest(folder, {test::WriteBundle(folder, "levels", {{"scenes/Stage_1.json", level.dump()}}, aes)});
    Tovric::BundleLevel::Current().Request("Stage_1");
    Boot();
    EXPECT_TRUE(Logged("'/etc/passwd' must stay inside the assets folder"));
    EXPECT_TRUE(Logged("bundled level 'Stage_1' failed"));
    ASSERT_NE(eng::SceneManager::GetSceneByName("Stage_1"), nullptr);
    EXPECT_EQ(Table().mPassScore, TreeScores()) << "the shipped level plays";
    // Two zero sums would also pass the equality above, so this proves that the level's trees are
    // there.
    EXPECT_GT(TreeScores(), 0);
}

TEST_F(BundleLevelTest, WithoutUsableBundlesTheShippedLevelIsPlayed) {
    // No bundle is written here. The request fails at the empty key setting, and the level of the
    // same name still has to load.
    Tovric::BundleLevel::Current().Request("Stage_1");
    Boot();
    EXPECT_TRUE(Logged("error: bundles are refused: the setting \"bundle_public_key\" is empty"));
    EXPECT_TRUE(Logged("bundled level 'Stage_1' failed"));
    ASSERT_NE(eng::SceneManager::GetSceneByName("Stage_1"), nullptr);
    EXPECT_EQ(Table().mPassScore, TreeScores());
    EXPECT_GT(TreeScores(), 0);
}

}  // namespace
