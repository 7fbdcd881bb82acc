// The passes that keep track of what changed since the last frame (the trigger pass walking
// only where a transform moved, ...) play exactly as the same passes looking at everything again
// every frame (the setting "exhaustive_passes"): the same level lines after the same frames, and
// the same log, for several seeds.
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "tests/support/TestSupport.h"

namespace {

struct Played {
    std::string levels;  // the level lines and the summary's frame count
    std::string log;     // the log file, each line as the game wrote it, without what changes by itself
};

std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Left out of the log: the time of each line; the data folder; what the play log's posts met,
// and the summed warning of the records it dropped, whose moments and counts depend on how fast
// the name server answers; and the device id, stamped with the wall clock's second.
std::string Comparable(const std::string& log) {
    static const std::regex stamp(R"(^\[[^\]]*\] )"), clock(R"(\d{14})");
    std::istringstream in(log);
    std::string out;
    for (std::string line; std::getline(in, line);) {
        if (line.find("] path: ") != std::string::npos || line.find("] error:") != std::string::npos ||
            line.find("HTTP: ") != std::string::npos || line.find("] play log: ") != std::string::npos)
            continue;
        out += std::regex_replace(std::regex_replace(line, stamp, ""), clock, "<time>") + "\n";
    }
    return out;
}

Played Play(int seed, bool exhaustive) {
    const std::string dir = test::MakeTempDir("identical"), data = dir + "/data";
    std::string settings;
    if (exhaustive) {
        settings = " --settings " + dir + "/exhaustive.json";
        std::ofstream(dir + "/exhaustive.json") << R"({"exhaustive_passes": true})";
    }
    const test::CommandResult r =
        test::RunCommand(std::string(QUORBEL_BINARY) + " --headless --autoplay --levels 4 --frames 30000 --seed " +
                         std::to_string(seed) + settings + " --data-dir " + data);
    EXPECT_EQ(r.code, 0) << r.out;
    Played run;
    std::istringstream in(r.out);
    for (std::string l; std::getline(in, l);) {
        if (l.starts_with("level ")) run.levels += l + "\n";
        if (l.starts_with("headless run: ")) run.levels += l.substr(0, l.find(" frames")) + "\n";
    }
    run.log = Comparable(ReadAll(data + "/quorbel.log"));
    std::filesystem::remove_all(dir);
    return run;
}

TEST(IdenticalRunsTest, TrackingChangesPlaysAsLookingAtEverythingEveryFrame) {
    for (int seed : {1, 7, 23}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const Played tracked = Play(seed, false), exhaustive = Play(seed, true);
        EXPECT_NE(tracked.levels.find("level 4 "), std::string::npos) << tracked.levels;
        EXPECT_EQ(tracked.levels, exhaustive.levels);
        EXPECT_GT(tracked.log.size(), 1000u);
        EXPECT_TRUE(tracked.log == exhaustive.log) << "the logs differ";
    }
}

}  // namespace
