// scripts/check-layers passes on the sources as they stand and refuses, by file, line and edge,
// an include that points up without a row in LAYERS.md.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/FileUtil.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

class CheckLayersTest : public ::testing::Test {
protected:
    // A copy of what the script reads, outside git, so a test can spoil it.
    void SetUp() override {
        root = test::MakeTempDir("layers");
        for (const char* part : {"LAYERS.md", "engine", "game", "tests/engine"}) {
            // fs::copy creates the last folder of its target but not the ones above it, so tests/
            // has to exist before tests/engine is copied; for the other parts the parent is root
            // itself.
            fs::create_directories((fs::path(root) / part).parent_path());
            fs::copy(fs::path(test::SourceDir()) / part, fs::path(root) / part, fs::copy_options::recursive);
        }
    }
    void TearDown() override { fs::remove_all(root); }

    // The script comes from the source tree but is pointed at the copy. Standard error is joined
    // in, so a complaint is found in `out` whichever stream it went to.
    test::CommandResult Check() {
        return test::RunCommand(test::SourceDir() + "/scripts/check-layers " + root + " 2>&1");
    }
    void Append(const std::string& file, const std::string& line) {
        const std::string path = root + "/" + file;
        test::WriteText(path, eng::ReadFile(path) + line + "\n");
    }
    int LineCount(const std::string& file) {
        const std::string text = eng::ReadFile(root + "/" + file);
        return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    }

    std::string root;
};

TEST_F(CheckLayersTest, TheSourcesAsTheyStandPass) {
    const auto r = Check();
    EXPECT_EQ(r.code, 0) << r.out;
}

TEST_F(CheckLayersTest, AnUnlistedUpwardIncludeFailsNamingFileLineAndEdge) {
    const struct {
        const char* file;
        const char* include;
        const char* edge;
    } cases[] = {
        {"game/persistence/DataItem.cpp", "game/ui/MainUI.h", "game/persistence -> game/ui"},
        {"engine/core/Time.h", "engine/host/Runner.h", "engine/core -> engine/host"},
        {"engine/render/Camera.cpp", "game/gameplay/MainCamera.h", "the engine never includes the game"},
        {"tests/engine/core/Recorder.h", "game/shell/Singleton.h", "the engine's tests link no game code"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Each case spoils a fresh copy, since an include left over from the case before would
        // still be reported.
        SetUp();
        Append(c.file, std::string("#include \"") + c.include + "\"");
        const auto r = Check();
        EXPECT_EQ(r.code, 1) << r.out;
        const std::string where = std::string(c.file) + ":" + std::to_string(LineCount(c.file)) + ":";
        EXPECT_NE(r.out.find(where), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(c.edge), std::string::npos) << r.out;
        TearDown();
    }
    // The last pass removed its copy, and gtest calls TearDown once more after the body, so that
    // call is given a folder to remove.
    SetUp();
}

TEST_F(CheckLayersTest, ARowForAnIncludeThatNoLongerHappensFails) {
    Append("LAYERS.md", "| `game/shell/StartUp.cpp` | `game/ui/MainUI.h` | no longer true |");
    const auto r = Check();
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("lists game/shell/StartUp.cpp including game/ui/MainUI.h"), std::string::npos) << r.out;
}

}  // namespace
