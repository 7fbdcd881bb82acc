// The --input option of the binary: a timeline file is read at start, and a bad one stops the
// run with an error naming it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/support/TestSupport.h"

namespace {

struct RunResult {
    int exitCode;
    std::string output;
};

RunResult RunBinary(const std::string& args) {
    const std::string cmd = std::string(QUORBEL_BINARY) + " " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return {-1, "popen failed"};
    std::string out;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    const int status = pclose(p);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

TEST(InputFileOption, GoodTimelineRunsAndABadOneStopsWithItsName) {
    const std::string dir = test::MakeTempDir("input-file");
    test::WriteText(dir + "/good.json", R"({"events": [{"frame": 1, "key": "W"}, {"frame": 2, "swipe": "up"}]})");
    test::WriteText(dir + "/bad.json", R"({"events": [{"frame": 1, "key": "Enter"}]})");
    const std::string common = "--headless --frames 12 --data-dir " + dir + "/data --input " + dir;

    const RunResult good = RunBinary(common + "/good.json");
    EXPECT_EQ(good.exitCode, 0) << good.output;
    EXPECT_NE(good.output.find("headless run: 12 frames"), std::string::npos) << good.output;

    const RunResult bad = RunBinary(common + "/bad.json");
    EXPECT_EQ(bad.exitCode, 1) << bad.output;
    EXPECT_NE(bad.output.find("input file '" + dir + "/bad.json', event 0, field 'key': unknown key"),
              std::string::npos)
        << bad.output;
    std::filesystem::remove_all(dir);
}

}  // namespace
