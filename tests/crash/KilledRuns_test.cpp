// The game killed (SIGKILL, as a phone's out-of-memory killer or a pulled battery would) at
// random points of a built-in player's run, a few dozen times over the same data folder: every
// launch after a kill finds its saves whole and its progress no older than the last level it
// completed.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <sstream>
#include <thread>

#include "engine/base/FileUtil.h"
#include "engine/base/Settings.h"
#include "game/persistence/DataManager.h"
#include "tests/support/TestSupport.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr int kKills = 24;

// The normal stage the saves hold, 1 before there are any.
int SavedStage(const std::string& data) {
    const std::string battle = data + "/Save/Battle.txt";
    if (!fs::exists(battle)) return 1;
    auto group = Tovric::DataManager::LoadDataItemFullPath("Battle", battle);
    return std::stoi(Tovric::DataManager::GetDataItemInList("mStageNo", group)->mValue);
}

// Normal stages won in a run, read from its log: each win is logged once it has been saved,
// after the scene of its level was loaded.
int StageWinsLogged(const std::string& log) {
    std::istringstream in(log);
    int wins = 0;
    bool stage = false;
    for (std::string line; std::getline(in, line);) {
        if (line.find("【加载场景】Stage_") != std::string::npos) stage = true;
        if (line.find("【加载场景】Gold_") != std::string::npos) stage = false;
        if (line.find("【游戏胜利】") != std::string::npos && stage) ++wins;
    }
    return wins;
}

TEST(KilledRunsTest, EveryRelaunchResumesFromTheLastCompletedLevel) {
    eng::Settings::Load(test::SourceDir() + "/assets/settings.json");
    const std::string dir = test::MakeTempDir("killed"), data = dir + "/data";
    std::mt19937 random(18);
    std::uniform_int_distribution<int> delayMs(100, 1600);
    int stage = 1, totalWins = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        fs::remove(data + "/quorbel.log");
        const std::string binary = QUORBEL_BINARY;
        std::vector<std::string> args = {binary, "--headless", "--autoplay", "--frames", "1000000", "--data-dir", data};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, binary.c_str(), &quiet, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&quiet);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);

        const int wins = fs::exists(data + "/quorbel.log") ? StageWinsLogged(eng::ReadFile(data + "/quorbel.log")) : 0;
        totalWins += wins;
        const int saved = SavedStage(data);
        EXPECT_GE(saved, stage + wins) << "kill " << kill << ": " << wins << " wins were logged after stage " << stage;
        stage = saved;
        if (fs::exists(data + "/Save")) {
            for (const auto& e : fs::directory_iterator(data + "/Save"))
                EXPECT_EQ(e.path().filename().string().find(".corrupt-"), std::string::npos)
                    << "kill " << kill << " left a damaged save: " << e.path();
        }
    }
    std::printf("%d kills, %d normal stages won and saved before them, stage %d reached\n", kKills, totalWins, stage);
    EXPECT_GT(totalWins, 0) << "no kill came after a win";
    // The last kill's folder still starts a run that plays on from there.
    const test::CommandResult r =
        test::RunQuorbel("--headless --autoplay --levels 1 --frames 20000 --data-dir " + data);
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_GE(SavedStage(data), stage);
    fs::remove_all(dir);
}

}  // namespace
