#pragma once
// Shared helpers for the test programs: a fresh engine per test with its own data folder.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"

namespace test {

// A new empty folder under the system's temporary folder.
std::string MakeTempDir(const std::string& tag);
std::string SourceDir();
void WriteText(const std::string& path, const std::string& text);

struct CommandResult {
    int code = -1;    // exit code, -1 when the command could not run or did not exit
    std::string out;  // what it wrote to standard output
};
// Runs a shell command as written.
CommandResult RunCommand(const std::string& command);
// Runs the quorbel binary with `args`, standard error joined to the output; `env` is put
// before the command (e.g. "SDL_VIDEODRIVER=offscreen ").
CommandResult RunQuorbel(const std::string& args, const std::string& env = "");

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The component types scene files may name; the game's fixture adds the game's own.
    virtual void RegisterComponents();

    // Runs `n` frames at the headless step.
    void Frames(int n, float dt = 1.0f / 60.0f);
    // Points assets/ at a temporary folder (starting with the shipped settings) so that a test
    // can add its own small scene and prefab files with WriteAsset.
    void UseTempAssets();
    void WriteAsset(const std::string& relative, const std::string& text);

    std::string dataDir;
    std::string assetsDir;
    std::unique_ptr<eng::Engine> engine;
};

}  // namespace test
