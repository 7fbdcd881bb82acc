// The generated scene files are committed; they must be what the generator writes now.
#include <cstdlib>
#include <filesystem>

#include "engine/base/FileUtil.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/game/GameTest.h"

namespace fs = std::filesystem;

namespace {

TEST(GeneratedScenesTest, CommittedScenesMatchTheGenerator) {
    const fs::path tool = fs::path(QUORBEL_BINARY).parent_path() / "scenegen";
    ASSERT_TRUE(fs::exists(tool)) << "build the scenegen tool first: " << tool;
    const std::string out = test::MakeTempDir("scenegen");
    ASSERT_EQ(std::system((tool.string() + " --out " + out + " > /dev/null").c_str()), 0);
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(out)) {
        if (!entry.is_regular_file()) continue;
        ++files;
        const fs::path rel = fs::relative(entry.path(), out);
        const fs::path committed = fs::path(test::SourceDir()) / "assets/scenes" / rel;
        ASSERT_TRUE(fs::exists(committed)) << rel << " is generated but not committed; run scenegen";
        EXPECT_EQ(eng::ReadFile(entry.path().string()), eng::ReadFile(committed.string()))
            << rel << " differs from what scenegen writes; run: build/scenegen --out assets/scenes";
    }
    EXPECT_GT(files, 0);
    fs::remove_all(out);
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
    ASSERT_GT(maxStage, 0);
    ASSERT_GT(maxGold, 0);
    for (int i = 1; i <= maxStage + 1; ++i)
        EXPECT_EQ(!eng::SceneManager::ScenePath("Stage_" + std::to_string(i)).empty(), i <= maxStage) << i;
    for (int i = 1; i <= maxGold + 1; ++i)
        EXPECT_EQ(!eng::SceneManager::ScenePath("Gold_" + std::to_string(i)).empty(), i <= maxGold) << i;
}

}  // namespace
