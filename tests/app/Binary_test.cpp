// Runs the real binary the way a player or CI would.
#include <array>
#include <cstdio>
#include <filesystem>

#include "tests/support/TestSupport.h"

namespace {

struct Result {
    int code;
    std::string out;
};

Result RunQuorbel(const std::string& args) {
    const std::string cmd = std::string(QUORBEL_BINARY) + " " + args + " 2>&1";
    Result r{-1, ""};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) r.out.append(buf.data(), n);
    int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(BinaryTest, HeadlessRunFromAnEmptyDataFolderEndsWithItsSummary) {
    const std::string data = test::MakeTempDir("bin") + "/fresh";
    Result r = RunQuorbel("--headless --frames 600 --data-dir " + data);
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("headless run: 600 frames, 10.000 simulated seconds"), std::string::npos) << r.out;
    EXPECT_TRUE(std::filesystem::exists(data + "/quorbel.log"));
    std::filesystem::remove_all(std::filesystem::path(data).parent_path());
}

TEST(BinaryTest, VersionAndBadOptions) {
    Result v = RunQuorbel("--version");
    EXPECT_EQ(v.code, 0);
    EXPECT_NE(v.out.find("quorbel 1.0.1"), std::string::npos);
    EXPECT_NE(RunQuorbel("--frames lots").code, 0);
    Result s = RunQuorbel("--headless --frames 1 --settings /nonexistent.json");
    EXPECT_NE(s.code, 0);
}

}  // namespace
