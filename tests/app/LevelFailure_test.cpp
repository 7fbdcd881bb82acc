// A level that cannot be played once the game has started (a damaged scene or prefab met after
// the first level, a run where no level ever ends) stops the run clearly: the headless run
// exits 1 with one line naming the file, a window shows the error screen, and the save keeps
// the stage it had. Without this the run waited for ever on a load that was never done.
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/base/FileUtil.h"
#include "engine/base/Settings.h"
#include "game/persistence/DataManager.h"
#include "tests/support/BrokenAssets.h"
#include "tests/support/CaseName.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

using test::SetSetting;

// Stage 2's track component, changed by `change`.
void ChangeTrack(const std::string& assets, const std::function<void(nlohmann::json& veltraData)>& change) {
    const std::string file = assets + "/scenes/Stage_2.json";
    auto scene = nlohmann::json::parse(eng::ReadFile(file));
    for (auto& object : scene["objects"]) {
        if (!object.contains("components")) continue;
        for (auto& component : object["components"])
            if (component["type"] == "Veltra") {
                change(component["fields"]["VeltraData"]);
                test::WriteText(file, scene.dump());
                return;
            }
    }
    FAIL() << "Stage_2 has no track";
}

// Stage 2 follows stage 1 (its gold chance is 0), so each fault is met after one level won.
const test::AssetFault kFaults[] = {
    {"LevelSceneNotJson", [](auto& a) { test::WriteText(a + "/scenes/Stage_2.json", "{"); },
     "scene file 'scenes/Stage_2.json': not valid JSON"},
    {"LevelPrefabEmpty",
     [](auto& a) {
         // A prefab only the second level uses, so the first plays.
         std::string scene = eng::ReadFile(a + "/scenes/Stage_2.json");
         for (size_t at; (at = scene.find("prefabs/Tree.json")) != std::string::npos;)
             scene.replace(at, 17, "prefabs/Fir.json");
         test::WriteText(a + "/scenes/Stage_2.json", scene);
         test::WriteText(a + "/prefabs/Fir.json", "");
     },
     "prefabs/Fir.json"},
    // Numbers no level needs: a billion samples per curve hung the load, a speed of 1e30 made a
    // level that never ends.
    {"TrackSmoothnessHuge", [](auto& a) { ChangeTrack(a, [](auto& d) { d["Smoothness"] = 1000000000; }); },
     "field 'VeltraData.Smoothness': is 1000000000, outside 2 to 1000"},
    {"TrainSpeedHuge", [](auto& a) { ChangeTrack(a, [](auto& d) { d["Trains"][0]["Speed"] = 1e30; }); },
     "field 'VeltraData.Trains[0].Speed': is 1000000015047466219876688855040.000000, outside -1000"},
};

class LevelFailureTest : public ::testing::TestWithParam<test::AssetFault> {};

TEST_P(LevelFailureTest, HeadlessExitsOneNamingTheFileAndTheSaveKeepsItsStage) {
    const std::string dir = test::MakeTempDir("level");
    GetParam().breakIt(test::CopyShippedAssets(dir));
    const test::CommandResult r = test::RunQuorbel("--headless --autoplay --levels 3 --frames 20000 --assets " + dir +
                                                   "/assets --data-dir " + dir + "/data");
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_NE(r.out.find("level 1 Stage 1 win"), std::string::npos) << "the first level played\n" << r.out;
    const std::string line = test::LastErrorLine(r.out);
    EXPECT_NE(line.find(GetParam().line), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("headless run: 20000 frames"), std::string::npos) << "it stopped at the fault\n" << r.out;

    eng::Settings::Load(test::SourceDir() + "/assets/settings.json");
    const auto battle = Tovric::DataManager::LoadDataItemFullPath("Battle", dir + "/data/Save/Battle.txt");
    EXPECT_EQ(Tovric::DataManager::GetDataItemInList("mStageNo", battle)->mValue, "2")
        << "the won level's step stays saved";
    eng::Settings::Reset();
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Faults, LevelFailureTest, ::testing::ValuesIn(kFaults), test::ByName);

TEST(LevelFailureWindowTest, AWindowRunShowsTheErrorScreenAndExitsOne) {
    const std::string dir = test::MakeTempDir("level");
    kFaults[0].breakIt(test::CopyShippedAssets(dir));
    const test::CommandResult r =
        test::RunQuorbel("--autoplay --screenshot " + dir + "/shot.png --frames 600 --assets " + dir +
                             "/assets --data-dir " + dir + "/data",
                         "SDL_VIDEODRIVER=offscreen ");
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_NE(r.out.find("level 1 Stage 1 win"), std::string::npos) << r.out;
    EXPECT_TRUE(fs::exists(dir + "/shot.png"));
    fs::remove_all(dir);
}

TEST(StuckRunTest, AHeadlessRunWhereNoLevelEndsStopsWithExitOne) {
    const std::string dir = test::MakeTempDir("stuck");
    SetSetting(test::CopyShippedAssets(dir), "max_frames_per_level", 900);
    // Nobody plays: the first level never ends.
    const test::CommandResult r =
        test::RunQuorbel("--headless --frames 5000 --assets " + dir + "/assets --data-dir " + dir + "/data");
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_NE(r.out.find("quorbel: no level finished in 900 frames (up to frame 900): the run is stuck"),
              std::string::npos)
        << r.out;
    fs::remove_all(dir);
}

}  // namespace
