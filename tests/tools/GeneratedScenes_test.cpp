// The generated scene files are committed; they must be what the generator writes now.
#include <cstdlib>
#include <filesystem>

#include "engine/platform/FileUtil.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

TEST(GeneratedScenesTest, CommittedScenesMatchTheGenerator) {
    const fs::path tool = fs::path(QUORBEL_BINARY).parent_path() / "scenegen";
    ASSERT_TRUE(fs::exists(tool)) << "build the scenegen tool first: " << tool;
    const std::string out = test::MakeTempDir("scenegen");
    ASSERT_EQ(std::system((tool.string() + " --out " + out + " > /dev/null").c_str()), 0);
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(out)) {
        if (!entry.is_regular_file()) continue;
        ++files;
        const fs::path rel = fs::relative(entry.path(), out);
        const fs::path committed = fs::path(test::SourceDir()) / "assets/scenes" / rel;
        ASSERT_TRUE(fs::exists(committed)) << rel << " is generated but not committed; run scenegen";
        EXPECT_EQ(eng::ReadFile(entry.path().string()), eng::ReadFile(committed.string()))
            << rel << " differs from what scenegen writes; run: build/scenegen --out assets/scenes";
    }
    EXPECT_GT(files, 0);
    fs::remove_all(out);
}

}  // namespace
