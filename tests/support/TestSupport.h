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

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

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
