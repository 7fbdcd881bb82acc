// A game killed at any moment (power lost, the phone's system ending the app) loses nothing that
// it had reported done: autoplay runs over one data folder are killed with SIGKILL at random
// moments, a few dozen times, and before every restart the save files must load as start-up
// loads them (nothing set aside) with progress no older than the last level the run finished.
//
// A moment is a place in the game's own log, not a time: a run is killed as soon as it has
// written its n-th line, n drawn from the lines of one whole run, which come at the same frames
// however fast the run goes. A slow or busy machine moves
// the kills nowhere, and the seed printed at the start (QUORBEL_CRASH_SEED=<seed> to run it
// again) draws the same lines and the same autoplay seeds.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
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
using Tovric::DataManager;

// The complete lines a process wrote to its standard output before it ended or was killed.
struct KilledRun {
    std::vector<std::string> lines;
    size_t places = 0;    // lines that mark a fixed place in the run (IsAPlace)
    bool exited = false;  // ended by itself before the kill
    int exitCode = -1;
};

// Whether a line marks a fixed place in the run. The play log's replies ("error:..." or
// "ok:..." once the server answers or the name lookup fails) come when the network says so, at
// no fixed frame: counting them would move every later place with the machine's load.
bool IsAPlace(const std::string& line) {
    static const std::regex reply(R"(\[info\] \[general\] (ok|error):.*)");
    return !std::regex_match(line, reply);
}

// Runs the game with `args` and kills it with SIGKILL as soon as it has written `killAtPlace`
// complete lines that are places (0: at once, before it writes any); with none given it runs
// to its end.
KilledRun RunAndKill(const std::vector<std::string>& args, std::optional<size_t> killAtPlace) {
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
    std::string line;  // cut off by the kill, it is not one the game finished writing
    const auto reached = [&] { return killAtPlace && run.places >= *killAtPlace; };
    while (!reached()) {
        char buf[65536];
        const ssize_t n = read(out[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // the game ended by itself
        // Only up to the place the kill waits for: what came after it in the same read is
        // output the game wrote after the moment, as if the kill had been quicker.
        for (ssize_t i = 0; i < n && !reached(); ++i) {
            if (buf[i] != '\n') {
                line += buf[i];
                continue;
            }
            run.places += IsAPlace(line);
            run.lines.push_back(std::move(line));
            line.clear();
        }
    }
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    close(out[0]);
    run.exited = WIFEXITED(status);
    if (run.exited) run.exitCode = WEXITSTATUS(status);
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

// Every log line on the console (--verbose), so that the places a kill can fall are spread
// through start-up, each level's load, its play and its win.
std::vector<std::string> RunArgs(const std::string& data, unsigned seed) {
    return {"--headless", "--verbose",          "--autoplay", "--levels", "3",
            "--seed",     std::to_string(seed), "--data-dir", data};
}

// The seed of the whole test: QUORBEL_CRASH_SEED when set (to replay a failure), else a new one.
unsigned TestSeed() {
    if (const char* given = std::getenv("QUORBEL_CRASH_SEED"); given && *given)
        return static_cast<unsigned>(std::stoul(given));
    return std::random_device{}();
}

TEST(CrashSafetyTest, EveryRestartAfterAKillLoadsWithTheLastFinishedLevel) {
    constexpr int kRuns = 36;
    const unsigned seed = TestSeed();
    std::printf("crash-safety seed %u (QUORBEL_CRASH_SEED=%u runs this test again as it ran)\n", seed, seed);
    SCOPED_TRACE("seed " + std::to_string(seed) + ": rerun with QUORBEL_CRASH_SEED=" + std::to_string(seed));
    std::mt19937 random(seed);
    eng::Settings::Load(test::SourceDir() + "/assets/settings.json");
    const std::string root = test::MakeTempDir("crash");
    const std::string data = root + "/data";
    const std::regex level(R"(level \d+ (Stage|Gold) \d+ (win|fail) score \d+/\d+ frames \d+)");

    int kills = 0, wins = 0, killedRunWins = 0;
    size_t places = 0;  // passed by the last run that played to its end
    Progress before;
    for (int i = 0; i < kRuns; ++i) {
        // Every fourth run, the first among them, plays its three levels to the end. It counts
        // the places a run from these saves passes, so that the kills of the next three fall
        // anywhere in one (start-up, the saves at a level's load and at its win, the play
        // between them), and it moves the saves on, so that the kills reach the later, longer
        // levels too.
        const bool toTheEnd = i % 4 == 0;
        const size_t place = std::uniform_int_distribution<size_t>(0, places)(random);
        const KilledRun run = RunAndKill(RunArgs(data, random()), toTheEnd ? std::nullopt : std::optional(place));
        SCOPED_TRACE("run " + std::to_string(i) +
                     (toTheEnd ? std::string(", played to its end")
                               : ", killed at line " + std::to_string(place) + " of " + std::to_string(places)));
        if (toTheEnd) {
            ASSERT_TRUE(run.exited && run.exitCode == 0) << "an autoplay run of three levels did not finish";
            places = run.places;
        } else if (run.exited) {
            EXPECT_EQ(run.exitCode, 0) << "a run that ended by itself failed";
        }
        kills += !run.exited;
        Progress expected = before;
        for (const std::string& l : run.lines) {
            std::smatch m;
            if (!std::regex_match(l, m, level) || m[2] != "win") continue;
            ++wins;
            killedRunWins += !run.exited;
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
    std::printf(
        "crash-safety: %d runs, %d killed, %d levels won (%d by killed runs), the saves at stage %d and "
        "gold stage %d\n",
        kRuns, kills, wins, killedRunWins, before.stage, before.gold);
    // Not a test of luck: most runs were killed, and the killed runs won levels before their
    // kill, for the checks above to have held progress that a kill could have lost.
    EXPECT_GE(kills, kRuns / 2);
    EXPECT_GE(killedRunWins, 5);
    fs::remove_all(root);
}

}  // namespace
