// A start-up that cannot go on ends clearly: the headless run exits non-zero at once with one
// line naming the file, line and field at fault, instead of waiting at the loading bar.
#include <filesystem>
#include <nlohmann/json.hpp>

#include "tests/support/BrokenAssets.h"
#include "tests/support/CaseName.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

using test::SetSetting;

const test::AssetFault kBroken[] = {
    {"CommonTableLine",
     [](auto& a) {
         test::WriteText(a + "/config/common.csv", "collect_tree_increase_carriage,10\nguide_animation,four\n");
     },
     "'config/common.csv' line 2: 'four' is not an integer"},
    {"SaveKey", [](auto& a) { SetSetting(a, "save_key", "short"); }, "setting \"save_key\" must be 8 ASCII characters"},
    {"PlayLogFileUrl", [](auto& a) { SetSetting(a, "playlog_url", "file:///etc/passwd"); },
     "play log (settings \"playlog_url\" and \"playlog_timeout_seconds\"): only http:// and https:// URLs are "
     "allowed, not 'file:///etc/passwd'"},
    {"PlayLogNoTimeOut", [](auto& a) { SetSetting(a, "playlog_timeout_seconds", 0); },
     "a time-out must be more than 0"},
    {"MainUiScene",
     [](auto& a) { test::WriteText(a + "/scenes/MainUI.json", R"({"objects": [{"id": 1, "name": 5}]})"); },
     "scenes/MainUI.json"},
    {"LoadingSceneMissing", [](auto& a) { fs::remove(a + "/scenes/LoadGame.json"); }, "LoadGame"},
    // A level as the start scene would run for ever with no game (no data, tables or UI) around it.
    {"StartSceneIsALevel", [](auto& a) { SetSetting(a, "start_scene", "Stage_1"); },
     "setting \"start_scene\" names the level scene 'Stage_1'"},
};

class StartupFailureTest : public ::testing::TestWithParam<test::AssetFault> {};

TEST_P(StartupFailureTest, HeadlessExitsNonZeroWithOneLineNamingTheFault) {
    const std::string dir = test::MakeTempDir("startup");
    GetParam().breakIt(test::CopyShippedAssets(dir));
    const test::CommandResult r =
        test::RunQuorbel("--headless --frames 3000 --assets " + dir + "/assets --data-dir " + dir + "/data");
    EXPECT_EQ(r.code, 1) << r.out;
    const std::string line = test::LastErrorLine(r.out);
    EXPECT_NE(line.find(GetParam().line), std::string::npos) << r.out;
    // It ended when start-up failed, not when the frames ran out.
    EXPECT_EQ(r.out.find("headless run: 3000 frames"), std::string::npos) << r.out;
    fs::remove_all(dir);
}

TEST(StartupFailureWindowTest, AWindowRunShowsTheErrorAndExitsNonZero) {
    const std::string dir = test::MakeTempDir("startup");
    kBroken[0].breakIt(test::CopyShippedAssets(dir));
    // The window stays on its error screen until closed; the screenshot run closes it at frame 20.
    const test::CommandResult r = test::RunQuorbel(
        "--screenshot " + dir + "/shot.png --frames 20 --assets " + dir + "/assets --data-dir " + dir + "/data",
        "SDL_VIDEODRIVER=offscreen ");
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_NE(r.out.find("window run: 20 frames"), std::string::npos) << r.out;
    EXPECT_TRUE(fs::exists(dir + "/shot.png"));
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Broken, StartupFailureTest, ::testing::ValuesIn(kBroken), test::ByName);

}  // namespace
