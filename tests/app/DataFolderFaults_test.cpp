// What sits in the data folder under the log's or the analytics file's name is never a reason
// to stop, hang or write elsewhere: a symbolic link is not followed (it may point anywhere), a
// FIFO is not waited on, a folder is not a file. The game plays on without that file and says
// so on the console. (The analytics file is first written five seconds in.)
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "engine/base/FileUtil.h"
#include "tests/support/CaseName.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

struct Fault {
    const char* name;
    const char* file;  // in the data folder
    // Puts something other than a plain file under `path`; `outside` is a file beside the
    // data folder that nothing may write to.
    std::function<void(const std::string& path, const std::string& outside)> make;
    const char* line;  // what the console says
};

const Fault kFaults[] = {
    {"LogFifo", "quorbel.log", [](auto& p, auto&) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); },
     "cannot be used (not a regular file); the log goes to the console only"},
    {"LogSymlinkOutside", "quorbel.log", [](auto& p, auto& outside) { fs::create_symlink(outside, p); },
     "cannot be used (not a regular file)"},
    {"LogSymlinkDangling", "quorbel.log", [](auto& p, auto&) { fs::create_symlink("/nonexistent/q.log", p); },
     "cannot be used (not a regular file)"},
    {"LogFolder", "quorbel.log", [](auto& p, auto&) { fs::create_directory(p); }, "cannot be used"},
    {"AnalyticsFifo", "analytics.jsonl", [](auto& p, auto&) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); },
     "analytics.jsonl': not a regular file"},
    {"AnalyticsSymlinkOutside", "analytics.jsonl", [](auto& p, auto& outside) { fs::create_symlink(outside, p); },
     "analytics.jsonl': not a regular file"},
    {"AnalyticsFolder", "analytics.jsonl", [](auto& p, auto&) { fs::create_directory(p); }, "analytics.jsonl'"},
};

class DataFolderFaultTest : public ::testing::TestWithParam<Fault> {};

TEST_P(DataFolderFaultTest, TheGamePlaysOnWithoutThatFileAndSaysSo) {
    const Fault& f = GetParam();
    const std::string dir = test::MakeTempDir("datafolder"), data = dir + "/data", outside = dir + "/outside.txt";
    fs::create_directories(data);
    test::WriteText(outside, "keep\n");
    f.make(data + "/" + f.file, outside);
    const test::CommandResult r = test::RunQuorbel("--headless --frames 400 --data-dir " + data);
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("headless run: 400 frames"), std::string::npos) << "it played to its frame cap\n" << r.out;
    EXPECT_NE(r.out.find(f.line), std::string::npos) << r.out;
    EXPECT_EQ(eng::ReadFile(outside), "keep\n") << "nothing was written through the link";
    EXPECT_TRUE(fs::exists(data + "/Save/Battle.txt")) << "the saves were written all the same";
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Faults, DataFolderFaultTest, ::testing::ValuesIn(kFaults), test::ByName);

}  // namespace
