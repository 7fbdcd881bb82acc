// The --input option of the binary: a timeline file is read at start, and a bad one stops the
// run with an error naming it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/support/TestSupport.h"

namespace {

TEST(InputFileOption, GoodTimelineRunsAndABadOneStopsWithItsName) {
    const std::string dir = test::MakeTempDir("input-file");
    test::WriteText(dir + "/good.json", R"({"events": [{"frame": 1, "key": "W"}, {"frame": 2, "swipe": "up"}]})");
    test::WriteText(dir + "/bad.json", R"({"events": [{"frame": 1, "key": "Enter"}]})");
    const std::string common = "--headless --frames 12 --data-dir " + dir + "/data --input " + dir;

    const test::CommandResult good = test::RunQuorbel(common + "/good.json");
    EXPECT_EQ(good.code, 0) << good.out;
    EXPECT_NE(good.out.find("headless run: 12 frames"), std::string::npos) << good.out;

    const test::CommandResult bad = test::RunQuorbel(common + "/bad.json");
    EXPECT_EQ(bad.code, 1) << bad.out;
    EXPECT_NE(bad.out.find("input file '" + dir + "/bad.json', event 0, field 'key': unknown key"), std::string::npos)
        << bad.out;
    std::filesystem::remove_all(dir);
}

}  // namespace
