// The built-in player run the way CI runs it: from a fresh data folder, seven levels in a row.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <vector>

#include "engine/base/Settings.h"
#include "game/persistence/DataManager.h"
#include "tests/support/TestSupport.h"

namespace {

TEST(AutoplayTest, WinsSevenLevelsInARowFromAFreshStart) {
    const std::string dir = test::MakeTempDir("autoplay"), data = dir + "/fresh", stats = dir + "/s.jsonl";
    const test::CommandResult run =
        test::RunCommand(std::string(QUORBEL_BINARY) + " --headless --autoplay --levels 7 --frames 100000 --data-dir " +
                         data + " --stats " + stats);
    const std::string& out = run.out;
    EXPECT_EQ(run.code, 0) << out;

    int stageScenes = 0;
    for (const auto& e : std::filesystem::directory_iterator(test::SourceDir() + "/assets/scenes"))
        stageScenes += e.path().filename().string().starts_with("Stage_");
    const std::regex line(R"(level (\d+) (Stage|Gold) (\d+) (win|fail) score (\d+)/(\d+) frames (\d+))");
    std::istringstream in(out);
    std::vector<std::string> lines;  // the level lines, matched again below
    int levels = 0, stage = 0;
    for (std::string l; std::getline(in, l);) {
        std::smatch m;
        if (!std::regex_match(l, m, line)) continue;
        lines.push_back(l);
        ++levels;
        EXPECT_EQ(std::stoi(m[1]), levels) << l;
        EXPECT_EQ(m[4], "win") << l;
        EXPECT_GE(std::stoi(m[5]), std::stoi(m[6])) << l;
        EXPECT_GT(std::stoi(m[7]), 0) << l;
        // Normal stages come in order, wrapping round after the last scene.
        if (m[2] == "Stage") {
            EXPECT_EQ(std::stoi(m[3]), stage++ % stageScenes + 1) << l;
        }
    }
    EXPECT_EQ(levels, 7) << out;

    // The statistics file: a line for each level, agreeing with the printed one.
    std::ifstream file(stats);
    std::vector<nlohmann::json> records;
    for (std::string l; std::getline(file, l);) records.push_back(nlohmann::json::parse(l));
    ASSERT_EQ(records.size(), lines.size());
    for (size_t i = 0; i < records.size(); ++i) {
        const nlohmann::json& r = records[i];
        std::smatch m;
        ASSERT_TRUE(std::regex_match(lines[i], m, line));
        SCOPED_TRACE(r.dump());
        EXPECT_EQ(r["scene"], std::string(m[2] == "Gold" ? "Gold_" : "Stage_") + m[3].str());
        EXPECT_EQ(r["kind"], m[2].str());
        EXPECT_EQ(r["result"], "win");
        EXPECT_EQ(r["score"], std::stoi(m[5]));
        EXPECT_EQ(r["pass"], std::stoi(m[6]));
        EXPECT_EQ(r["frames"], std::stol(m[7]));
        EXPECT_GT(r["swipes"], 0);
        EXPECT_EQ(r["continues"], 0);
        // One wagon per 10 points, at most the 15 cars.
        EXPECT_EQ(r["wagons"], std::min(15, std::stoi(m[5]) / 10));
        // Wagons from 11 on show from 120 points; until then there is nothing to come close to.
        EXPECT_EQ(r["closest"].is_null(), std::stoi(m[5]) < 120);
        if (!r["closest"].is_null()) {
            EXPECT_GT(r["closest"], 0);
        }
        EXPECT_EQ(r["inView"], 1.0);
    }
    std::filesystem::remove_all(dir);
}

TEST(AutoplayTest, StatisticsAndCarelessPlayNeedTheBuiltInPlayer) {
    for (const char* option : {"--stats /dev/null", "--careless 1"}) {
        const test::CommandResult run =
            test::RunCommand(std::string(QUORBEL_BINARY) + " --headless " + option + " --frames 1 2>&1");
        EXPECT_EQ(run.code, 2) << option;
        const std::string needs = std::string(option).substr(0, std::string(option).find(' ')) + " needs --autoplay";
        EXPECT_NE(run.out.find(needs), std::string::npos) << run.out;
    }
}

// The level lines of the first two levels from a fresh start, played by `player`.
std::vector<std::string> TwoLevels(const std::string& player) {
    const std::string data = test::MakeTempDir("autoplay") + "/fresh";
    const test::CommandResult run = test::RunCommand(std::string(QUORBEL_BINARY) + " --headless " + player +
                                                     " --levels 2 --frames 30000 --seed 3 --data-dir " + data);
    EXPECT_EQ(run.code, 0) << run.out;
    std::vector<std::string> lines;
    std::istringstream in(run.out);
    for (std::string l; std::getline(in, l);)
        if (l.starts_with("level ")) lines.push_back(l);
    std::filesystem::remove_all(std::filesystem::path(data).parent_path());
    return lines;
}

TEST(AutoplayTest, CarelessPlayWinsByAnotherRouteTheSameWayForTheSameSeed) {
    const std::vector<std::string> careless = TwoLevels("--autoplay --careless 5");
    ASSERT_EQ(careless.size(), 2u);
    for (const std::string& l : careless) EXPECT_NE(l.find(" win "), std::string::npos) << l;
    EXPECT_EQ(TwoLevels("--autoplay --careless 5"), careless);
    // Stage 2 offers real choices: a random way on is not the planned one.
    EXPECT_NE(TwoLevels("--autoplay"), careless);
}

TEST(AutoplayTest, FromASaveWithThreeKeysGoesThroughTheChestAndPlaysOn) {
    const std::string data = test::MakeTempDir("autoplay") + "/keys";
    std::filesystem::create_directories(data + "/Save");
    // The save key is a setting: the shipped one, as the game will read it.
    eng::Settings::Load(test::SourceDir() + "/assets/settings.json");
    // Money as an earlier run left it: some gold and the full three keys.
    auto money = std::make_shared<Tovric::DataItem>("Money", "", "");
    money->mItemList.push_back(std::make_shared<Tovric::DataItem>("Gold", "50", ""));
    money->mItemList.push_back(std::make_shared<Tovric::DataItem>("Key", "3", ""));
    Tovric::DataManager::SaveDataItem(money, data + "/Save/Money.txt");

    const test::CommandResult run = test::RunCommand(
        std::string(QUORBEL_BINARY) + " --headless --autoplay --levels 3 --frames 20000 --data-dir " + data);
    ASSERT_EQ(run.code, 0) << run.out;
    const std::regex chest(R"(chest opened (\d+) gold (\d+) -> (\d+) keys (\d+))");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(run.out, m, chest)) << run.out;
    EXPECT_EQ(m[1], "3") << "three keys open three boxes";
    EXPECT_EQ(m[2], "50");
    const int gold = std::stoi(m[3]);
    // Each box gives 100 gold unless it holds the train.
    EXPECT_TRUE(gold == 350 || gold == 250) << m[0];
    EXPECT_EQ(m[4], "0");
    // The chest came after the first level's win, and the run played on.
    EXPECT_LT(run.out.find("level 1 Stage 1 win"), static_cast<size_t>(m.position(0))) << run.out;
    EXPECT_NE(run.out.find("\nlevel 3 "), std::string::npos) << run.out;

    auto saved = Tovric::DataManager::LoadDataItemFullPath("", data + "/Save/Money.txt");
    EXPECT_EQ(Tovric::DataManager::GetDataItemInList("Key", saved)->mValue, "0");
    EXPECT_EQ(Tovric::DataManager::GetDataItemInList("Gold", saved)->mValue, std::to_string(gold));
    std::filesystem::remove_all(std::filesystem::path(data).parent_path());
}

}  // namespace
