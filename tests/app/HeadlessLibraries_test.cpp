// A headless run maps no drawing, SVG, sound-output or windowing library: they belong to the
// window module, which only a window run loads. Read from the running game's own memory map
// once its first level is in, so that whatever the run loads on the way is there to be seen.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TestSupport.h"

extern char** environ;

namespace {

// Name fragments of the libraries a window run brings in, and of what they pull in after them.
constexpr const char* kWindowLibraries[] = {"libquorbel_window",
                                            "libSDL2",
                                            "libGL",
                                            "libEGL",
                                            "libGLX",
                                            "libGLdispatch",
                                            "libgbm",
                                            "libdrm",
                                            "libepoxy",
                                            "libvulkan",
                                            "librsvg",
                                            "libcairo",
                                            "libpango",
                                            "libgdk_pixbuf",
                                            "libharfbuzz",
                                            "libpixman",
                                            "libfreetype",
                                            "libfontconfig",
                                            "libglib",
                                            "libgobject",
                                            "libgio",
                                            "libX11",
                                            "libxcb",
                                            "libXext",
                                            "libwayland",
                                            "libxkbcommon",
                                            "libdecor",
                                            "libasound",
                                            "libpulse",
                                            "libpipewire",
                                            "libjack",
                                            "libsndio",
                                            "libvorbis",
                                            "libopus",
                                            "libFLAC",
                                            "libmpg123",
                                            "libmodplug",
                                            "libxmp",
                                            "libfluidsynth"};

std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The files mapped into process `pid`, by file name.
std::set<std::string> MappedFiles(pid_t pid) {
    std::set<std::string> files;
    std::istringstream maps(ReadAll("/proc/" + std::to_string(pid) + "/maps"));
    for (std::string line; std::getline(maps, line);) {
        const auto slash = line.find('/');
        if (slash != std::string::npos) files.insert(std::filesystem::path(line.substr(slash)).filename().string());
    }
    return files;
}

TEST(HeadlessLibrariesTest, AHeadlessRunMapsNoDrawingSvgSoundOrWindowLibrary) {
    const std::string dir = test::MakeTempDir("maps"), data = dir + "/data";
    std::vector<std::string> args = {QUORBEL_BINARY, "--headless", "--autoplay", "--levels", "3", "--data-dir", data};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t io;
    posix_spawn_file_actions_init(&io);
    posix_spawn_file_actions_addopen(&io, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, argv[0], &io, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&io);

    // The first level is in once its scene's load is logged.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    bool levelIn = false;
    while (!levelIn && std::chrono::steady_clock::now() < deadline && waitpid(pid, nullptr, WNOHANG) == 0) {
        levelIn = ReadAll(data + "/quorbel.log").find("【已经加载】") != std::string::npos;
        if (!levelIn) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const std::set<std::string> mapped = MappedFiles(pid);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    ASSERT_TRUE(levelIn) << "the headless run did not get its first level in";

    // The map was read from the game: its own file and the C library are in it.
    ASSERT_TRUE(mapped.count(std::filesystem::path(QUORBEL_BINARY).filename().string()));
    ASSERT_TRUE(
        std::any_of(mapped.begin(), mapped.end(), [](const std::string& f) { return f.rfind("libc.so", 0) == 0; }));
    for (const std::string& file : mapped)
        for (const char* window : kWindowLibraries)
            EXPECT_NE(file.rfind(window, 0), 0u) << "a headless run maps " << file;
    std::filesystem::remove_all(dir);
}

}  // namespace
