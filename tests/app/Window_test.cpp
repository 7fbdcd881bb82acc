// The windowed binary as CI runs it: no display, SDL's offscreen driver, a screenshot.
#include <stb_image.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/base/FileUtil.h"
#include "tests/support/TestSupport.h"

namespace {

// Runs the real game binary in a child process and judges it from outside: by its exit code, its
// console text and the files it leaves, such as the picture and prefs.json. Each test gets a fresh
// temporary folder from the fixture and keeps its data and pictures there. Where a run has to
// draw, a test is skipped if the output blames OpenGL, so a machine without it does not count as a
// failure. Tests about the sound or display drivers themselves bypass this helper and set their
// own environment. The wrapper goes after the variable assignments, so it must end in a space.
test::CommandResult RunWindowed(const std::string& args, const std::string& wrapper = "") {
    return test::RunQuorbel(args, "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + wrapper);
}

class WindowBinaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = test::MakeTempDir("window");
        // Only runs given this file through --settings start in the showcase; the others start
        // where the shipped settings say.
        test::WriteText(dir + "/show.json", R"({"start_scene": "RenderShowcase"})");
    }
    // GoogleTest calls this after a failed ASSERT or a skip too, so the folder goes away however
    // the test body ends.
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string dir;
};

TEST_F(WindowBinaryTest, ScreenshotOfAChosenFrameAndTheWindowSizeRemembered) {
    const std::string png = dir + "/shot.png";
    test::CommandResult r =
        RunWindowed("--settings " + dir + "/show.json --data-dir " + dir + "/data --screenshot " + png + " --frames 2");
    // Both conditions are needed: a failure that does not mention OpenGL must still reach the
    // assertion below.
    if (r.code != 0 && r.out.find("OpenGL") != std::string::npos) GTEST_SKIP() << "no OpenGL here: " << r.out;
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("window run: 2 frames at 540x960"), std::string::npos) << r.out;

    int w = 0, h = 0, n = 0;
    // The final 3 makes stb_image deliver three bytes per pixel whatever the PNG holds, which the
    // offset below relies on; n only receives the file's own channel count.
    stbi_uc* pixels = stbi_load(png.c_str(), &w, &h, &n, 3);
    ASSERT_NE(pixels, nullptr) << "not a picture: " << png;
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
    // The showcase's ground is green at the bottom-left corner.
    const stbi_uc* corner = pixels + (static_cast<size_t>(h - 5) * w + 5) * 3;
    // Rows run from the top, so in a 540 by 960 picture this is pixel (5, 955), at byte (955 * 540
    // + 5) * 3 = 1547115. Green must lead red and blue by more than 40 each.
    EXPECT_GT(corner[1], corner[0] + 40);
    EXPECT_GT(corner[1], corner[2] + 40);
    stbi_image_free(pixels);

    const auto prefs = nlohmann::json::parse(eng::ReadFile(dir + "/data/prefs.json"));
    // The default of 0 turns a missing key into a plain mismatch.
    EXPECT_EQ(prefs.value("window_width", 0), 540);
    EXPECT_EQ(prefs.value("window_height", 0), 960);
}

TEST_F(WindowBinaryTest, TheSummaryGivesTheFrameThatFirstShowedStartAndOnlyWhenItShowed) {
    test::CommandResult game = RunWindowed("--data-dir " + dir + "/game --screenshot " + dir + "/a.png --frames 12");
    if (game.code != 0 && game.out.find("OpenGL") != std::string::npos) GTEST_SKIP() << "no OpenGL here";
    ASSERT_EQ(game.code, 0) << game.out;
    const auto at = game.out.find("; START first shown in frame ");
    ASSERT_NE(at, std::string::npos) << game.out;
    // atol stops at the first character after the digits and gives 0 when there are none, which
    // the lower bound of 1 rejects.
    const long frame = std::atol(game.out.c_str() + at + std::string("; START first shown in frame ").size());
    EXPECT_GE(frame, 1);
    EXPECT_LE(frame, 12);
    EXPECT_NE(game.out.find(" ms after process start", at), std::string::npos) << game.out;

    // The showcase has no home screen: nothing to report.
    test::CommandResult show = RunWindowed("--settings " + dir + "/show.json --data-dir " + dir +
                                           "/show --screenshot " + dir + "/b.png --frames 12");
    ASSERT_EQ(show.code, 0) << show.out;
    EXPECT_EQ(show.out.find("first shown"), std::string::npos) << show.out;
}

TEST_F(WindowBinaryTest, ClosingTheWindowEndsTheGameCleanly) {
    // SDL turns the terminate signal into the same quit event as the window's close button.
    test::CommandResult r = RunWindowed("--settings " + dir + "/show.json --data-dir " + dir + "/data",
                                        "timeout --preserve-status -s TERM 2 ");
    if (r.out.find("OpenGL") != std::string::npos && r.out.find("window run") == std::string::npos)
        GTEST_SKIP() << "no OpenGL here";
    // With --preserve-status, timeout passes on the game's own exit code instead of 124, so 0
    // means the game handled the signal and finished normally.
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("window run: "), std::string::npos) << r.out;
    EXPECT_TRUE(std::filesystem::exists(dir + "/data/prefs.json")) << "the size is remembered on the way out";
}

TEST_F(WindowBinaryTest, ScreenshotNeedsAFrameNumberAndAWindow) {
    EXPECT_NE(RunWindowed("--screenshot " + dir + "/a.png").code, 0);
    EXPECT_NE(RunWindowed("--headless --screenshot " + dir + "/a.png --frames 3").code, 0);
    // A frame count of 0 is refused just like a missing one.
    EXPECT_NE(RunWindowed("--screenshot " + dir + "/a.png --frames 0 --data-dir " + dir).code, 0);
    EXPECT_FALSE(std::filesystem::exists(dir + "/a.png"));
}

TEST_F(WindowBinaryTest, AnUnwritableScreenshotIsAnErrorNamingTheFile) {
    const std::string bad = dir + "/no/such/folder/shot.png";
    test::CommandResult r =
        RunWindowed("--settings " + dir + "/show.json --data-dir " + dir + "/data --screenshot " + bad + " --frames 1");
    // Output that mentions the screenshot shows the run got as far as the picture, so the test
    // goes on.
    if (r.out.find("OpenGL") != std::string::npos && r.out.find("screenshot") == std::string::npos)
        GTEST_SKIP() << "no OpenGL here";
    EXPECT_NE(r.code, 0);
    EXPECT_NE(r.out.find(bad), std::string::npos) << r.out;
}

TEST_F(WindowBinaryTest, TheFirstFrameIsTheLoadingScreenAndTheConsoleStaysQuietWithoutASoundCard) {
    const std::string png = dir + "/first.png";
    // No SDL_AUDIODRIVER: on a machine without a sound card the sound libraries complain on
    // the way to the silent fallback, and none of that may reach the console.
    test::CommandResult r = test::RunQuorbel("--data-dir " + dir + "/data --screenshot " + png + " --frames 1",
                                             "SDL_VIDEODRIVER=offscreen ");
    if (r.code != 0 && r.out.find("OpenGL") != std::string::npos) GTEST_SKIP() << "no OpenGL here: " << r.out;
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(r.out.find("ALSA"), std::string::npos) << r.out;
    int w = 0, h = 0, n = 0;
    stbi_uc* pixels = stbi_load(png.c_str(), &w, &h, &n, 3);
    ASSERT_NE(pixels, nullptr);
    // The title in gold over the loading screen's dark green, not one empty colour.
    int gold = 0, green = 0;
    // Every fourth pixel both ways is enough: 540 by 960 gives 135 * 240 = 32400 samples.
    for (int y = 0; y < h; y += 4)
        for (int x = 0; x < w; x += 4) {
            const stbi_uc* p = pixels + (static_cast<size_t>(y) * w + x) * 3;
            // Each comparison adds 0 or 1. A pixel of (230, 180, 40) counts as gold, one of (20,
            // 60, 30) as green.
            gold += p[0] > 200 && p[1] > 150 && p[2] < 80;
            green += p[1] > p[0] + 10 && p[1] > p[2] && p[1] < 90;
        }
    stbi_image_free(pixels);
    EXPECT_GT(gold, 100) << "the title";
    // Dividing by 16 gives the number of samples and by 2 half of them: more than 16200 at 540 by
    // 960.
    EXPECT_GT(green, w * h / 16 / 2) << "the loading screen's backdrop";
}

TEST_F(WindowBinaryTest, WithoutADisplayAWindowRunSaysSoAndExitsOneUnlessItEndsByItself) {
    // No display of any kind, and no driver chosen: as on a server, or in a terminal over ssh.
    const std::string env = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy timeout 60 ";
    test::CommandResult r = test::RunQuorbel("--data-dir " + dir + "/a", env);
    // A run that hung would be stopped after 60 seconds with code 124, so it cannot pass for the
    // expected refusal.
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_NE(r.out.find("no display: set DISPLAY, or run with --headless"), std::string::npos) << r.out;

    // With a frame limit the run ends without anyone closing a window, so a missing display is no
    // error here.
    test::CommandResult frames = test::RunQuorbel("--data-dir " + dir + "/b --frames 3", env);
    if (frames.code != 0 && frames.out.find("OpenGL") != std::string::npos) GTEST_SKIP() << "no OpenGL here";
    EXPECT_EQ(frames.code, 0) << frames.out;
    EXPECT_NE(frames.out.find("window run: 3 frames"), std::string::npos) << frames.out;
}

}  // namespace
