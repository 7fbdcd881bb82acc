#pragma once
// Generated assets are committed: a generator's test runs it into a fresh folder and expects
// every file it writes to be the committed one, byte for byte, so that a change to a
// description is never shipped without its file (or the reverse).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/base/FileUtil.h"
#include "tests/support/TestSupport.h"

namespace test {

// Runs the generator `tool` (built beside the game) with --out into a temporary folder and
// compares each file it writes, subfolders included, with the one at the same place under
// `committed` (relative to the source tree); `files` counts the files compared.
inline void ExpectGeneratedFilesCommitted(const std::string& tool, const std::string& committed, int& files) {
    namespace fs = std::filesystem;
    const fs::path binary = fs::path(QUORBEL_BINARY).parent_path() / tool;
    ASSERT_TRUE(fs::exists(binary)) << "build the " << tool << " tool first: " << binary;
    const std::string out = MakeTempDir(tool);
    const CommandResult run = RunCommand(binary.string() + " --out " + out + " 2>&1");
    ASSERT_EQ(run.code, 0) << run.out;
    for (const auto& entry : fs::recursive_directory_iterator(out)) {
        if (!entry.is_regular_file()) continue;
        ++files;
        const fs::path rel = fs::relative(entry.path(), out);
        const fs::path kept = fs::path(SourceDir()) / committed / rel;
        ASSERT_TRUE(fs::exists(kept)) << rel << " is generated but not committed; run build/" << tool;
        // Compared whole: the bytes of a sound would flood the message.
        EXPECT_TRUE(eng::ReadFile(entry.path().string()) == eng::ReadFile(kept.string()))
            << rel << " differs from what " << tool << " writes; run: build/" << tool << " --out " << committed;
    }
    fs::remove_all(out);
}

}  // namespace test
