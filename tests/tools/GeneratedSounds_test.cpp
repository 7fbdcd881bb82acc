// The sound effects are committed; they must be what sfxgen writes now, byte for byte, so that
// a change to a sound's description is never shipped without its file (or the reverse).
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/FileUtil.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

TEST(GeneratedSoundsTest, CommittedSoundsMatchTheGenerator) {
    const fs::path tool = fs::path(QUORBEL_BINARY).parent_path() / "sfxgen";
    ASSERT_TRUE(fs::exists(tool)) << "build the sfxgen tool first: " << tool;
    const std::string out = test::MakeTempDir("sfxgen");
    const auto run = test::RunCommand(tool.string() + " --out " + out + " 2>&1");
    ASSERT_EQ(run.code, 0) << run.out;
    int files = 0;
    for (const auto& entry : fs::directory_iterator(out)) {
        ++files;
        const fs::path name = entry.path().filename();
        const fs::path committed = fs::path(test::SourceDir()) / "assets/audio" / name;
        ASSERT_TRUE(fs::exists(committed)) << name << " is generated but not committed; run build/sfxgen";
        EXPECT_TRUE(eng::ReadFile(entry.path().string()) == eng::ReadFile(committed.string()))
            << name << " differs from what sfxgen writes; run: build/sfxgen --out assets/audio";
    }
    EXPECT_GT(files, 0);
    fs::remove_all(out);
}

}  // namespace
