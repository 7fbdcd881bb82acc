// scripts/check-layers passes on the sources as they stand and refuses, by file, line and edge,
// an include that points up without a row in LAYERS.md, however the include is written and
// whether or not the file is in git yet; scripts/check-format reads the same files.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/FileUtil.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

// Each test works on its own copy, so it can append faulty includes or rows to real files without
// touching the source tree. The copy has to start out passing, since the tests below read an exit
// code of 1 as the effect of the one line they added.
class CheckLayersTest : public ::testing::Test {
protected:
    // A copy of what the script reads, outside git, so a test can spoil it.
    void SetUp() override {
        root = test::MakeTempDir("layers");
        for (const char* part : {"LAYERS.md", "engine", "game", "tests/engine"}) {
            // The parent is made first because a recursive copy creates only the last folder of
            // its target: tests/engine needs tests to exist, while for the other parts the parent
            // is the root itself.
            fs::create_directories((fs::path(root) / part).parent_path());
            fs::copy(fs::path(test::SourceDir()) / part, fs::path(root) / part, fs::copy_options::recursive);
        }
    }
    void TearDown() override { fs::remove_all(root); }

    // The script comes from the source tree and is pointed at the copy. Its error stream is merged
    // into r.out, so a test finds a message whichever stream it was printed on.
    test::CommandResult Check() {
        return test::RunCommand(test::SourceDir() + "/scripts/check-layers " + root + " 2>&1");
    }
    // Rewrites the whole file with the line at its end, so no existing line changes its number.
    void Append(const std::string& file, const std::string& line) {
        const std::string path = root + "/" + file;
        test::WriteText(path, eng::ReadFile(path) + line + "\n");
    }
    // Counts newlines, which after Append is the number of the appended line: a file of 40 lines
    // that gains an include gives 41.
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
    // One edge is spelled in several ways: from the source root, relative to the including file,
    // in angle brackets and with a leading ./. From game/persistence, "./../../game/ui/MainUI.h"
    // climbs two folders to the root and comes down into game/ui, so it must be reported as the
    // same edge as the plain form.
    const struct {
        const char* file;
        const char* include;
        const char* edge;
    } cases[] = {
        {"game/persistence/DataItem.cpp", "\"game/ui/MainUI.h\"", "game/persistence -> game/ui"},
        {"game/persistence/DataItem.cpp", "\"../ui/MainUI.h\"", "game/persistence -> game/ui"},
        {"game/persistence/DataItem.cpp", "<game/ui/MainUI.h>", "game/persistence -> game/ui"},
        {"game/persistence/DataItem.cpp", "\"./../../game/ui/MainUI.h\"", "game/persistence -> game/ui"},
        {"engine/core/Time.h", "\"../host/Runner.h\"", "engine/core -> engine/host"},
        {"engine/core/Time.h", "\"engine/host/Runner.h\"", "engine/core -> engine/host"},
        {"engine/render/Camera.cpp", "\"game/gameplay/MainCamera.h\"", "the engine never includes the game"},
        {"engine/render/Camera.cpp", "<game/gameplay/MainCamera.h>", "the engine never includes the game"},
        {"tests/engine/core/Recorder.h", "\"game/shell/Singleton.h\"", "the engine's tests link no game code"},
        {"tests/engine/core/Recorder.h", "\"../../../game/shell/Singleton.h\"", "the engine's tests link no game code"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " including " + c.include);
        // A fresh copy for each case keeps an earlier case's include from causing the failure
        // expected of this one.
        SetUp();
        Append(c.file, std::string("#include ") + c.include);
        const auto r = Check();
        EXPECT_EQ(r.code, 1) << r.out;
        const std::string where = std::string(c.file) + ":" + std::to_string(LineCount(c.file)) + ":";
        EXPECT_NE(r.out.find(where), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(c.edge), std::string::npos) << r.out;
        TearDown();
    }
    // The fixture's own TearDown still runs after the body, so it is given a live copy to remove.
    SetUp();
}

TEST_F(CheckLayersTest, IncludesOfTheSameFolderAndOfLibrariesPass) {
    Append("game/persistence/DataItem.cpp", "#include \"DataManager.h\"");
    // This include leaves its folder and must pass all the same, so a path with ../ is not refused
    // for its form alone.
    Append("game/persistence/DataItem.cpp", "#include \"../shell/Singleton.h\"");
    Append("game/persistence/DataItem.cpp", "#include <vector>");
    Append("game/persistence/DataItem.cpp", "#include <nlohmann/json.hpp>");
    const auto r = Check();
    EXPECT_EQ(r.code, 0) << r.out;
}

// A file the author has not added yet is still a file the build compiles.
TEST_F(CheckLayersTest, AFileNotYetInGitIsChecked) {
    // The identity is given on the command line, so the commit works on a machine where git has no
    // user configured.
    const auto committed = test::RunCommand("cd " + root +
                                            " && git init -q && git add -A && git -c user.name=t -c user.email=t@t"
                                            " commit -q -m sources 2>&1");
    ASSERT_EQ(committed.code, 0) << committed.out;
    // Written after the commit, so git knows the folder but not this file. The include is its only
    // line, hence the :1: expected below.
    test::WriteText(root + "/game/persistence/NotYetAdded.cpp", "#include \"../ui/MainUI.h\"\n");
    const auto r = Check();
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_NE(r.out.find("game/persistence/NotYetAdded.cpp:1: game/persistence -> game/ui"), std::string::npos)
        << r.out;
}

TEST(CheckFormatTest, AFileNotYetInGitIsChecked) {
    const std::string root = test::MakeTempDir("format");
    fs::copy(fs::path(test::SourceDir()) / ".clang-format", fs::path(root) / ".clang-format");
    test::WriteText(root + "/game/Tidy.cpp", "int tidy = 1;\n");
    const auto committed = test::RunCommand("cd " + root +
                                            " && git init -q && git add -A && git -c user.name=t -c user.email=t@t"
                                            " commit -q -m sources 2>&1");
    ASSERT_EQ(committed.code, 0) << committed.out;
    // The committed file has to pass first; otherwise the failure below could come from Tidy.cpp
    // or the setup instead of the new file.
    const auto clean = test::RunCommand(test::SourceDir() + "/scripts/check-format " + root + " 2>&1");
    EXPECT_EQ(clean.code, 0) << clean.out;

    test::WriteText(root + "/game/persistence/NotYetAdded.cpp", "int   spaced  =  1 ;\n");
    // The same bad spacing as in the untracked source file, so the folder is what decides: the
    // first must be named in the output, this one must not.
    test::WriteText(root + "/build/Generated.cpp", "int   spaced  =  1 ;\n");
    const auto r = test::RunCommand(test::SourceDir() + "/scripts/check-format " + root + " 2>&1");
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_NE(r.out.find("game/persistence/NotYetAdded.cpp"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Generated.cpp"), std::string::npos) << "a build folder is no source:\n" << r.out;
    fs::remove_all(root);
}

TEST_F(CheckLayersTest, ARowForAnIncludeThatNoLongerHappensFails) {
    // This works only while StartUp.cpp does not include MainUI.h. Should it ever do so, the row
    // becomes true and the test needs another pair of files.
    Append("LAYERS.md", "| `game/shell/StartUp.cpp` | `game/ui/MainUI.h` | no longer true |");
    const auto r = Check();
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("lists game/shell/StartUp.cpp including game/ui/MainUI.h"), std::string::npos) << r.out;
}

}  // namespace
