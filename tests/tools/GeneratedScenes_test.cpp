// The generated scene files are committed; they must be what the generator writes now.
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/game/GameTest.h"
#include "tests/tools/GeneratedFiles.h"

namespace {

TEST(GeneratedScenesTest, CommittedScenesMatchTheGenerator) {
    int files = 0;
    test::ExpectGeneratedFilesCommitted("scenegen", "assets/scenes", files);
    // An empty output folder would compare nothing and pass, so at least one file must have been
    // compared.
    EXPECT_GT(files, 0);
}

}  // namespace

namespace {

class LevelScenesTest : public test::GameTest {};

TEST_F(LevelScenesTest, TheStageTableCountsTheLevelScenesShipped) {
    auto doc = eng::SceneLoader::ReadDocument("scenes/Start.json");
    int maxStage = 0, maxGold = 0;
    for (const auto& o : doc["objects"])
        for (const auto& c : o.value("components", nlohmann::json::array()))
            if (c["type"] == "BattleTable") {
                maxStage = c["fields"]["mMaxStageNo"];
                maxGold = c["fields"]["mMaxGoldStageNo"];
            }
    // Both stay 0 if no BattleTable is found, and the loops below would then only check that the
    // first scene is missing.
    ASSERT_GT(maxStage, 0);
    ASSERT_GT(maxGold, 0);
    // Goes one past the table: with a count of 5, Stage_1 to Stage_5 must have a path and Stage_6
    // must not, so a count that is too low fails as well as one that is too high.
    for (int i = 1; i <= maxStage + 1; ++i)
        EXPECT_EQ(!eng::SceneManager::ScenePath("Stage_" + std::to_string(i)).empty(), i <= maxStage) << i;
    for (int i = 1; i <= maxGold + 1; ++i)
        EXPECT_EQ(!eng::SceneManager::ScenePath("Gold_" + std::to_string(i)).empty(), i <= maxGold) << i;
}

}  // namespace
