// A game killed at any moment (power lost, the phone's system ending the app) loses nothing that
// it had reported done: autoplay runs over one data folder are killed with SIGKILL at random
// moments, a few dozen times, and before every restart the save files must load as start-up
// loads them (nothing set aside) with progress no older than the last level the run finished.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <regex>

#include "engine/base/Settings.h"
#include "game/persistence/DataManager.h"
#include "game/persistence/SavedValues.h"
#include "game/shell/StringManager.h"
#include "tests/support/TestSupport.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Tovric::DataManager;

// The complete lines a process wrote to its standard output before it ended or was killed.
struct KilledRun {
    std::vector<std::string> lines;
    bool exited = false;  // ended by itself before the kill
    int exitCode = -1;
};

// Runs the game with `args` and kills it with SIGKILL once `killAfter` has passed.
KilledRun RunAndKill(const std::vector<std::string>& args, Clock::duration killAfter) {
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    std::string binary = QUORBEL_BINARY;
    argv.push_back(binary.data());
    std::vector<std::string> owned = args;
    for (std::string& a : owned) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        throw std::runtime_error("cannot start " + binary);
    }

    KilledRun run;
    std::string text;
    const Clock::time_point deadline = Clock::now() + killAfter;
    bool open = true;
    while (open) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) break;
        pollfd p{out[0], POLLIN, 0};
        if (poll(&p, 1, int(left)) <= 0) continue;
        char buf[65536];
        const ssize_t n = read(out[0], buf, sizeof buf);
        if (n > 0)
            text.append(buf, size_t(n));
        else
            open = false;  // the game ended by itself
    }
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    close(out[0]);
    run.exited = WIFEXITED(status);
    if (run.exited) run.exitCode = WEXITSTATUS(status);
    // A line cut off by the kill is not one the game finished writing.
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        run.lines.push_back(text.substr(start, end - start));
    return run;
}

// The next normal and gold stage the saves hold; 1 and 1 before the first save.
struct Progress {
    int stage = 1;
    int gold = 1;
};

// Loads every save file as start-up does, with the same checks that would set a file aside;
// any failure is a broken save.
Progress LoadSaves(const std::string& data) {
    Progress p;
    for (const auto& group : Tovric::SavedValues::Groups()) {
        const std::string path = data + DataManager::kSaveFolder + group.file;
        if (!fs::exists(path)) continue;
        auto item = DataManager::LoadDataItemFullPath(group.name, path);
        group.Check(*item);
        if (group.name != "Battle") continue;
        p.stage = std::stoi(DataManager::GetDataItemInList("mStageNo", item)->mValue);
        p.gold = std::stoi(DataManager::GetDataItemInList("mGoldStageNo", item)->mValue);
    }
    return p;
}

std::vector<std::string> KeptAsideFiles(const std::string& data) {
    std::vector<std::string> found;
    if (!fs::exists(data + DataManager::kSaveFolder)) return found;
    for (const auto& e : fs::directory_iterator(data + DataManager::kSaveFolder))
        if (e.path().filename().string().find(".corrupt-") != std::string::npos)
            found.push_back(e.path().filename().string());
    return found;
}

std::vector<std::string> RunArgs(const std::string& data, unsigned seed) {
    return {"--headless", "--autoplay", "--levels", "3", "--seed", std::to_string(seed), "--data-dir", data};
}

TEST(CrashSafetyTest, EveryRestartAfterAKillLoadsWithTheLastFinishedLevel) {
    constexpr int kKills = 36;
    constexpr auto kBudget = std::chrono::seconds(50);
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("random seed " + std::to_string(seed));
    std::mt19937 random(seed);
    eng::Settings::Load(test::SourceDir() + "/assets/settings.json");
    const std::string root = test::MakeTempDir("crash");
    const std::string data = root + "/data";
    const std::regex level(R"(level \d+ (Stage|Gold) \d+ (win|fail) score \d+/\d+ frames \d+)");

    // How long a whole run takes here, so that the kills fall anywhere in one (start-up, the
    // saves at a level's load and at its win) however busy the machine is.
    const Clock::time_point calibration = Clock::now();
    const KilledRun whole = RunAndKill(RunArgs(root + "/whole", random()), std::chrono::seconds(60));
    const auto runTime = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - calibration);
    ASSERT_TRUE(whole.exited && whole.exitCode == 0) << "an autoplay run of three levels did not finish";
    std::uniform_int_distribution<long> killAt(0, std::clamp(runTime.count(), 300L, 3000L));

    const Clock::time_point started = Clock::now();
    int runs = 0, kills = 0, wins = 0;
    Progress before;
    for (int i = 0; i < kKills && Clock::now() - started < kBudget; ++i) {
        const long delay = killAt(random);
        const KilledRun run = RunAndKill(RunArgs(data, random()), std::chrono::milliseconds(delay));
        SCOPED_TRACE("run " + std::to_string(i) + ", killed after " + std::to_string(delay) + " ms");
        if (run.exited) {
            EXPECT_EQ(run.exitCode, 0) << "a run that ended by itself failed";
        }
        ++runs;
        kills += !run.exited;
        Progress expected = before;
        for (const std::string& l : run.lines) {
            std::smatch m;
            if (!std::regex_match(l, m, level) || m[2] != "win") continue;
            ++wins;
            ++(m[1] == "Stage" ? expected.stage : expected.gold);
        }
        Progress after;
        try {
            after = LoadSaves(data);
        } catch (const std::exception& e) {
            FAIL() << "the saves left by the kill do not load: " << e.what();
        }
        EXPECT_GE(after.stage, expected.stage) << "a won normal stage was lost";
        EXPECT_GE(after.gold, expected.gold) << "a won gold stage was lost";
        EXPECT_EQ(KeptAsideFiles(data), std::vector<std::string>{}) << "a restart found a damaged save";
        if (HasFailure()) break;
        before = after;
    }
    // Not a test of luck: a good share of the runs were killed, and enough levels were finished in
    // all for the checks above to have held progress that could have been lost. The share is
    // loose because the machine's speed may change after the calibrating run (a shared CI host).
    EXPECT_GE(runs, 12);
    EXPECT_GE(kills, runs / 2);
    EXPECT_GE(wins, 5);
    EXPECT_GT(before.stage, 1);
    fs::remove_all(root);
}

}  // namespace
