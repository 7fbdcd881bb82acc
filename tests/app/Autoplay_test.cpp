// The built-in player run the way CI runs it: from a fresh data folder, seven levels in a row.
#include <filesystem>
#include <regex>
#include <sstream>

#include "tests/support/TestSupport.h"

namespace {

TEST(AutoplayTest, WinsSevenLevelsInARowFromAFreshStart) {
    const std::string data = test::MakeTempDir("autoplay") + "/fresh";
    const test::CommandResult run = test::RunCommand(
        std::string(QUORBEL_BINARY) + " --headless --autoplay --levels 7 --frames 100000 --data-dir " + data);
    const std::string& out = run.out;
    EXPECT_EQ(run.code, 0) << out;

    int stageScenes = 0;
    for (const auto& e : std::filesystem::directory_iterator(test::SourceDir() + "/assets/scenes"))
        stageScenes += e.path().filename().string().starts_with("Stage_");
    const std::regex line(R"(level (\d+) (Stage|Gold) (\d+) (win|fail) score (\d+)/(\d+) frames (\d+))");
    std::istringstream in(out);
    int levels = 0, stage = 0;
    for (std::string l; std::getline(in, l);) {
        std::smatch m;
        if (!std::regex_match(l, m, line)) continue;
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
    std::filesystem::remove_all(std::filesystem::path(data).parent_path());
}

}  // namespace
