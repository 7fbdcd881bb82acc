/*
 * Gives tests temporary folders, text files and shell commands, and sets up a headless engine
 * around each test. SetUp points process-wide services at the source assets and a new data folder,
 * and clears state left by an earlier test, before it creates the engine. TearDown destroys the
 * engine first, then shuts the log down and deletes the folders.
 */
#include "tests/support/TestSupport.h"

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include "engine/base/Application.h"
#include "engine/base/Assets.h"
#include "engine/base/FirstShown.h"
#include "engine/base/Log.h"
#include "engine/base/Prefs.h"
#include "engine/base/Settings.h"
#include "engine/base/Startup.h"
#include "engine/base/WriteFailures.h"
#include "engine/host/EngineRegistration.h"
#include "engine/render/DebugDraw.h"

namespace fs = std::filesystem;

namespace test {

std::string SourceDir() {
    return QUORBEL_SOURCE_DIR;
}

std::string MakeTempDir(const std::string& tag) {
    // Seeded once per process, so repeated calls with one tag draw successive numbers and get
    // different folders.
    static std::mt19937 gen{std::random_device{}()};
    fs::path p = fs::temp_directory_path() / ("quorbel-" + tag + "-" + std::to_string(gen()));
    fs::remove_all(p);
    fs::create_directories(p);
    return p.string();
}

void WriteText(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

CommandResult RunCommand(const std::string& command) {
    CommandResult r;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p)) r.out.append(buf, n);
    const int status = pclose(p);
    // A command ended by a signal has no exit status and reports -1.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

CommandResult RunQuorbel(const std::string& args, const std::string& env) {
    // The env text is joined straight onto the binary's path, so a setting must bring its own
    // trailing space, as in "A=1 ".
    return RunCommand(env + QUORBEL_BINARY + " " + args + " 2>&1");
}

void EngineTest::SetUp() {
    dataDir = MakeTempDir("data");
    assetsDir = SourceDir() + "/assets";
    eng::Assets::SetRoot(assetsDir);
    eng::Settings::Load(eng::Assets::Path("settings.json"));
    eng::Application::SetPersistentDataPath(dataDir);
    eng::Application::SetHeadless(true);
    eng::Log::Init(dataDir, eng::Log::Echo::None);
    eng::Log::Clear();
    eng::WriteFailures::Clear();
    eng::Startup::Reset();
    eng::FirstShown::Reset();
    eng::Prefs::Open(dataDir);
    // Off, and nothing pending from an earlier test.
    eng::DebugDraw::SetEnabled(false);
    RegisterComponents();
    engine = std::make_unique<eng::Engine>();
}

void EngineTest::RegisterComponents() {
    eng::RegisterEngineComponents();
}

void EngineTest::TearDown() {
    engine.reset();
    eng::Log::Shutdown();
    std::error_code ec;
    fs::remove_all(dataDir, ec);
    // UseTempAssets makes names such as quorbel-assets-123; the match tells such a folder from the
    // source tree's assets, which must not be deleted.
    if (assetsDir.find("quorbel-assets") != std::string::npos) fs::remove_all(assetsDir, ec);
}

void EngineTest::Frames(int n, float dt) {
    for (int i = 0; i < n; ++i) engine->Step(dt);
}

void EngineTest::UseTempAssets() {
    assetsDir = MakeTempDir("assets");
    // Only the settings file is copied; a test adds other assets with WriteAsset, which would
    // write into the source tree without this call.
    fs::copy_file(SourceDir() + "/assets/settings.json", assetsDir + "/settings.json");
    eng::Assets::SetRoot(assetsDir);
}

void EngineTest::WriteAsset(const std::string& relative, const std::string& text) {
    WriteText(assetsDir + "/" + relative, text);
}

}  // namespace test
