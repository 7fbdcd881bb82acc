// Runs the real binary the way a player or CI would.
#include <filesystem>
#include <fstream>

#include "engine/base/FileUtil.h"
#include "tests/support/TestSupport.h"

namespace {

using test::RunQuorbel;

TEST(BinaryTest, HeadlessRunFromAnEmptyDataFolderEndsWithItsSummary) {
    // Only the parent folder exists at this point, so the binary has to create the data folder
    // itself.
    const std::string data = test::MakeTempDir("bin") + "/fresh";
    test::CommandResult r = RunQuorbel("--headless --frames 600 --data-dir " + data);
    EXPECT_EQ(r.code, 0) << r.out;
    // 600 frames make 10 simulated seconds, which is a step of 1/60 s per frame.
    EXPECT_NE(r.out.find("headless run: 600 frames, 10.000 simulated seconds"), std::string::npos) << r.out;
    EXPECT_TRUE(std::filesystem::exists(data + "/quorbel.log"));
    EXPECT_EQ(r.out.find("[info]"), std::string::npos) << "only warnings and errors by default:\n" << r.out;
    test::CommandResult verbose = RunQuorbel("--headless --verbose --frames 60 --data-dir " + data);
    EXPECT_NE(verbose.out.find("[info]"), std::string::npos) << verbose.out;
    EXPECT_NE(eng::ReadFile(data + "/quorbel.log").find("[info]"), std::string::npos) << "the file has everything";
    // Removes the temporary folder above the data folder, so nothing of the test stays behind.
    std::filesystem::remove_all(std::filesystem::path(data).parent_path());
}

TEST(BinaryTest, VersionAndBadOptions) {
    test::CommandResult v = RunQuorbel("--version");
    EXPECT_EQ(v.code, 0);
    EXPECT_NE(v.out.find("quorbel 1.0.1"), std::string::npos);
    // A word in place of the number has to be refused, not taken for some frame count.
    EXPECT_NE(RunQuorbel("--frames lots").code, 0);
    // A settings file that is named but does not exist has to fail the run, even for a single
    // frame.
    test::CommandResult s = RunQuorbel("--headless --frames 1 --settings /nonexistent.json");
    EXPECT_NE(s.code, 0);
}

// The play log's first record to a server loads libcurl; a run that ends in the next frames,
// while libcurl would be loading and setting itself up, still ends cleanly: that never
// overlaps the process's exit handlers (OpenSSL's among them).
TEST(BinaryTest, ARunEndingAsThePlayLogStartsExitsCleanly) {
    const std::string dir = test::MakeTempDir("bin");
    std::ofstream(dir + "/settings.json") << R"({"playlog_url": "http://127.0.0.1:9/h5/send"})" << '\n';
    for (int frames = 1; frames <= 20; ++frames) {
        const test::CommandResult r =
            RunQuorbel("--headless --frames " + std::to_string(frames) + " --settings " + dir +
                       "/settings.json --data-dir " + dir + "/d" + std::to_string(frames));
        ASSERT_EQ(r.code, 0) << "a run of " << frames << " frames:\n" << r.out;
    }
    std::filesystem::remove_all(dir);
}

// The save files' cipher is fixed by their format: a system OpenSSL configuration that allows
// only FIPS algorithms (no single DES) leaves the game's saves as readable as anywhere else.
TEST(BinaryTest, TheSystemsOpenSslPolicyLeavesSavesReadable) {
    const std::string dir = test::MakeTempDir("bin");
    std::ofstream(dir + "/openssl.cnf") << "openssl_conf = openssl_init\n[openssl_init]\nalg_section = evp\n"
                                        << "[evp]\ndefault_properties = fips=yes\n";
    const std::string env = "OPENSSL_CONF=" + dir + "/openssl.cnf ";
    for (const char* run : {"first, writing the saves", "second, reading them"}) {
        const test::CommandResult r = RunQuorbel("--headless --frames 60 --data-dir " + dir + "/d", env);
        EXPECT_EQ(r.code, 0) << run << ":\n" << r.out;
        EXPECT_NE(r.out.find("headless run: 60 frames"), std::string::npos) << run << ":\n" << r.out;
        EXPECT_EQ(r.out.find("DES"), std::string::npos) << run << ":\n" << r.out;
    }
    EXPECT_TRUE(std::filesystem::exists(dir + "/d/Save/Settings.txt"));
    std::filesystem::remove_all(dir);
}

TEST(BinaryTest, QuitOnTheSettingsPanelEndsTheRunAtOnceWithExitZero) {
    const std::string dir = test::MakeTempDir("bin");
    // The quit button in the settings panel of the 540x960 headless screen.
    std::ofstream(dir + "/quit.json") << R"({"events": [{"frame": 200, "tap": [270, 315]}]})";
    // The limit of 2000 frames lies far beyond the tap at frame 200, so a quit that does nothing
    // shows up as a longer run.
    test::CommandResult r =
        RunQuorbel("--headless --show settings --frames 2000 --input " + dir + "/quit.json --data-dir " + dir + "/d");
    EXPECT_EQ(r.code, 0) << r.out;
    // Frames count from 0: 0 to 200 are 201 frames, so the run ends with the very frame of the
    // tap.
    EXPECT_NE(r.out.find("headless run: 201 frames"), std::string::npos) << r.out;
    std::ifstream events(dir + "/d/analytics.jsonl");
    // The empty braces give the end-of-stream iterator, so the whole file is read.
    std::string text((std::istreambuf_iterator<char>(events)), {});
    EXPECT_NE(text.find("\"event\":\"game_over\""), std::string::npos);
    // An unknown screen name has to end in an error code as well.
    EXPECT_NE(RunQuorbel("--headless --frames 1 --show nowhere").code, 0);
    std::filesystem::remove_all(dir);
}

}  // namespace
