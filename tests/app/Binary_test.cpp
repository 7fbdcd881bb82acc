// Runs the real binary the way a player or CI would.
#include <filesystem>

#include "tests/support/TestSupport.h"

namespace {

using test::RunQuorbel;

TEST(BinaryTest, HeadlessRunFromAnEmptyDataFolderEndsWithItsSummary) {
    const std::string data = test::MakeTempDir("bin") + "/fresh";
    test::CommandResult r = RunQuorbel("--headless --frames 600 --data-dir " + data);
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("headless run: 600 frames, 10.000 simulated seconds"), std::string::npos) << r.out;
    EXPECT_TRUE(std::filesystem::exists(data + "/quorbel.log"));
    std::filesystem::remove_all(std::filesystem::path(data).parent_path());
}

TEST(BinaryTest, VersionAndBadOptions) {
    test::CommandResult v = RunQuorbel("--version");
    EXPECT_EQ(v.code, 0);
    EXPECT_NE(v.out.find("quorbel 1.0.1"), std::string::npos);
    EXPECT_NE(RunQuorbel("--frames lots").code, 0);
    test::CommandResult s = RunQuorbel("--headless --frames 1 --settings /nonexistent.json");
    EXPECT_NE(s.code, 0);
}

}  // namespace
