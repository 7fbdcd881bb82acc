// The start-up from the engine's start scene to the first level under the home screen.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/base/FileUtil.h"
#include "tests/game/BootedGame.h"

namespace fs = std::filesystem;

namespace {

class StartUpTest : public test::BootedGame {
protected:
    // Index of the first log line holding `fragment`, or -1.
    static int LineOf(const std::string& fragment) {
        const auto lines = eng::Log::Lines();
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].text.find(fragment) != std::string::npos) return int(i);
        return -1;
    }
};

TEST_F(StartUpTest, FromTheStartSceneToTheHomeScreenInOrder) {
    eng::SceneManager::LoadScene("Start");
    // What is seen, frame by frame, in the order it first appears.
    std::vector<std::string> seen;
    // Keeps the first sighting of each milestone. Those first seen in the same frame are stored in
    // the order of the calls below, so this list alone cannot tell which came first; the log
    // positions checked later settle it for the unload and the load.
    auto note = [&](const std::string& what, bool now) {
        if (now && std::find(seen.begin(), seen.end(), what) == seen.end()) seen.push_back(what);
    };
    // The loading scene is also absent before it comes in. Without this flag "loading scene gone"
    // could be noted in the very first frame.
    bool loadingSceneWasIn = false;
    // The cap turns a start-up that stalls into a failed assertion instead of an endless loop.
    for (int frame = 0; frame < 600 && !HomeShown(); ++frame) {
        Frames(1);
        const auto* overlay = Tovric::LoadingPanel::instance();
        note("overlay at 99%", overlay && overlay->GetObject()->ActiveSelf() &&
                                   overlay->mProgressText->GetText() == "load_main_ui : 99%");
        loadingSceneWasIn |= eng::SceneManager::GetSceneByName("LoadGame") != nullptr;
        note("loading scene gone", loadingSceneWasIn && !eng::SceneManager::GetSceneByName("LoadGame"));
        note("Stage_1 in", eng::SceneManager::GetSceneByName("Stage_1") != nullptr);
    }
    ASSERT_TRUE(HomeShown());
    note("home", true);
    EXPECT_EQ(seen, (std::vector<std::string>{"overlay at 99%", "loading scene gone", "Stage_1 in", "home"}));

    // A missing line gives -1. As the first index must be at least 0 and each later one greater
    // than the one before, the chain also proves that all four lines were logged: with no load
    // line, for example, unload < -1 fails.
    const int path = LineOf("path: " + dataDir), unload = LineOf("【卸载场景】LoadGame"),
              load = LineOf("【加载场景】Stage_1"), loaded = LineOf("【已经加载】1");
    EXPECT_GE(path, 0);
    EXPECT_LT(path, unload);
    EXPECT_LT(unload, load);
    EXPECT_LT(load, loaded);
    for (const auto& line : eng::Log::Lines()) EXPECT_NE(line.level, eng::LogLevel::Error) << line.text;

    // Home mode: start, settings, logo, the store and the gold, the normal stage's progress shown.
    const auto& home = *Ui().homePanel;
    EXPECT_TRUE(Shown(home.startBtn));
    EXPECT_TRUE(Shown(home.settingBtn));
    EXPECT_TRUE(Shown(home.gameIcon));
    EXPECT_TRUE(Shown(home.storeBtn));
    EXPECT_TRUE(Shown(home.goldRoot.Get()));
    EXPECT_EQ(home.goldText->GetText(), "0");
    EXPECT_TRUE(Shown(Ui().battleProgressPanels[0]));
    EXPECT_FALSE(Shown(Ui().battleProgressPanels[1]));
    EXPECT_EQ(Ui().battleProgressPanels[0]->levelNoText->GetText(), "Level 1");
}

TEST_F(StartUpTest, HandMadeSaveOfStage3IsWhereTheGameStarts) {
    if (std::system("openssl version > /dev/null 2>&1") != 0) GTEST_SKIP() << "openssl is not installed";
    const std::string json = R"({"mKey": "Battle", "mIsDataGroup": false, "mValue": "", "mInfo": "", "mItemList": [
        {"mKey": "mStageNo", "mIsDataGroup": false, "mValue": "3", "mInfo": "", "mItemList": []},
        {"mKey": "mGoldStageNo", "mIsDataGroup": false, "mValue": "1", "mInfo": "", "mItemList": []},
        {"mKey": "mStageType", "mIsDataGroup": false, "mValue": "1", "mInfo": "", "mItemList": []}]})";
    // The shell's redirection below creates the file but not its folder, so the folder has to
    // exist first.
    fs::create_directories(dataDir + "/Save");
    test::WriteText(dataDir + "/battle.json", json);
    // The key "Tq4mWx8r" in hex serves as key and initialisation vector.
    const std::string k = "5471346d57783872";
    // Single DES sits in OpenSSL's legacy provider, and naming one provider stops the default from
    // loading by itself, so both are named. The 16 hex digits make 8 bytes, which is both the key
    // size and the block size of DES, so one string fits both options. -a -A writes the result as
    // base64 on a single line.
    const std::string cmd = "openssl enc -e -des-cbc -K " + k + " -iv " + k +
                            " -provider legacy -provider default -a -A -in " + dataDir + "/battle.json > " + dataDir +
                            "/Save/Battle.txt";
    ASSERT_EQ(std::system(cmd.c_str()), 0);

    // The save must be in place before this call, since the stage to load is taken from it during
    // the start. The checks then follow the 3 through the logged scene load, the stage table and
    // the label on the home screen.
    Boot();
    EXPECT_TRUE(Logged("【加载场景】Stage_3"));
    EXPECT_EQ(Table().GetLoadedSceneName(), "Stage_3");
    EXPECT_EQ(Ui().battleProgressPanels[0]->levelNoText->GetText(), "Level 3");
}

}  // namespace
