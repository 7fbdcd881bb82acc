// The built-in player run the way CI runs it: from a fresh data folder, seven levels in a row.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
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

// A save folder holding only the money group, as a hand-made or earlier save would.
std::string SaveWithMoney(const std::string& gold, const std::string& keys) {
    const std::string data = test::MakeTempDir("autoplay") + "/save";
    std::filesystem::create_directories(data + "/Save");
    // The save key is a setting: the shipped one, as the game will read it.
    eng::Settings::Load(test::SourceDir() + "/assets/settings.json");
    auto money = std::make_shared<Tovric::DataItem>("Money", "", "");
    money->mItemList.push_back(std::make_shared<Tovric::DataItem>("Gold", gold, ""));
    money->mItemList.push_back(std::make_shared<Tovric::DataItem>("Key", keys, ""));
    Tovric::DataManager::SaveDataItem(money, data + "/Save/Money.txt");
    return data;
}

std::string Saved(const std::string& data, const std::string& file, const std::string& key) {
    auto group = Tovric::DataManager::LoadDataItemFullPath("", data + "/Save/" + file);
    auto item = Tovric::DataManager::GetDataItemInList(key, group);
    return item ? item->mValue : "(missing)";
}

const std::regex kChestLine(R"(chest opened (\d+) gold (\d+) -> (\d+) keys (\d+))");
const std::regex kDrawLine(R"(store draw (\w+) gold (\d+) -> (\d+))");

TEST(AutoplayTest, FromASaveWithThreeKeysGoesThroughTheChestAndPlaysOn) {
    const std::string data = SaveWithMoney("50", "3");
    const test::CommandResult run = test::RunCommand(
        std::string(QUORBEL_BINARY) + " --headless --autoplay --levels 3 --frames 20000 --data-dir " + data);
    ASSERT_EQ(run.code, 0) << run.out;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(run.out, m, kChestLine)) << run.out;
    EXPECT_EQ(m[1], "3") << "three keys open three boxes";
    EXPECT_EQ(m[2], "50");
    int gold = std::stoi(m[3]);
    // Each box gives 100 gold unless it holds the train.
    EXPECT_TRUE(gold == 350 || gold == 250) << m[0];
    EXPECT_EQ(m[4], "0");
    // The chest came after the first level's win, and the run played on.
    EXPECT_LT(run.out.find("level 1 Stage 1 win"), static_cast<size_t>(m.position(0))) << run.out;
    EXPECT_NE(run.out.find("\nlevel 3 "), std::string::npos) << run.out;

    // The chest's gold pays for draws back on the home screen.
    for (auto it = std::sregex_iterator(run.out.begin(), run.out.end(), kDrawLine); it != std::sregex_iterator(); ++it)
        gold -= std::stoi((*it)[2]) - std::stoi((*it)[3]);
    // Levels 2 and 3 each paid a key.
    EXPECT_EQ(Saved(data, "Money.txt", "Key"), "2");
    EXPECT_EQ(Saved(data, "Money.txt", "Gold"), std::to_string(gold));
    std::filesystem::remove_all(std::filesystem::path(data).parent_path());
}

TEST(AutoplayTest, FromASaveWithGoldItDrawsTrainsAndTheThirdWinOpensTheChest) {
    const std::string data = SaveWithMoney("2000", "0");
    const test::CommandResult run = test::RunCommand(
        std::string(QUORBEL_BINARY) + " --headless --autoplay --levels 5 --frames 40000 --seed 2 --data-dir " + data);
    ASSERT_EQ(run.code, 0) << run.out;

    // After the first win it draws while it holds the price (the same for every draw), one
    // draw after another, up to the five trains of the draw page that a new player lacks.
    std::vector<std::string> drawn;
    int gold = 2000, price = 0;
    for (auto it = std::sregex_iterator(run.out.begin(), run.out.end(), kDrawLine); it != std::sregex_iterator();
         ++it) {
        const std::smatch& m = *it;
        drawn.push_back(m[1]);
        if (!price) price = std::stoi(m[2]) - std::stoi(m[3]);
        EXPECT_EQ(std::stoi(m[2]), gold) << m[0];
        EXPECT_EQ(std::stoi(m[3]), gold - price) << m[0];
        gold -= price;
        EXPECT_GT(static_cast<size_t>(m.position(0)), run.out.find("level 1 Stage 1 win")) << run.out;
    }
    ASSERT_GT(price, 0) << run.out;
    EXPECT_EQ(drawn.size(), static_cast<size_t>(std::min(5, 2000 / price))) << run.out;
    std::set<std::string> unique(drawn.begin(), drawn.end());
    EXPECT_EQ(unique.size(), drawn.size()) << "a draw gives a train not owned yet";

    // Three won stages, three keys: the chest follows the third, and spends them.
    std::smatch chest;
    ASSERT_TRUE(std::regex_search(run.out, chest, kChestLine)) << run.out;
    EXPECT_LT(run.out.find("level 3 Stage 3 win"), static_cast<size_t>(chest.position(0))) << run.out;
    EXPECT_GT(run.out.find("level 4 "), static_cast<size_t>(chest.position(0))) << run.out;
    EXPECT_EQ(chest[4], "0");

    std::string owned = Saved(data, "Trains.txt", "Owned");
    for (const auto& id : drawn) EXPECT_NE(owned.find(id), std::string::npos) << owned;
    EXPECT_TRUE(owned.starts_with("red_express,")) << owned;
    std::filesystem::remove_all(std::filesystem::path(data).parent_path());
}

}  // namespace
