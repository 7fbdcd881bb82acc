/*
 * Checks the base services that keep data on disk: prefs, atomic file writes, layered settings and
 * the log. Each test works in the fixture's data folder and looks at both sides, the values the
 * service returns and the files it leaves there. Opening the prefs again on the same folder is how
 * the tests tell what was really saved from what was only in memory.
 */
#include <sys/stat.h>

#include <filesystem>

#include "engine/base/FileUtil.h"
#include "engine/base/Log.h"
#include "engine/base/Prefs.h"
#include "engine/base/Settings.h"
#include "tests/support/FaultyDisk.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

using BaseTest = test::EngineTest;

TEST_F(BaseTest, PrefsSurviveReopeningAndLeaveNoTemporaryFiles) {
    eng::Prefs::SetInt("GameTime", 330);
    eng::Prefs::SetString("GameTimeDate", "2026-12-23");
    // Reads the folder afresh, so the values below come from the file and not from the calls
    // above.
    eng::Prefs::Open(dataDir);
    EXPECT_EQ(eng::Prefs::GetInt("GameTime"), 330);
    EXPECT_EQ(eng::Prefs::GetString("GameTimeDate"), "2026-12-23");
    EXPECT_EQ(eng::Prefs::GetInt("missing", -1), -1);
    eng::Prefs::DeleteKey("GameTime");
    EXPECT_FALSE(eng::Prefs::HasKey("GameTime"));
    // A write that did not clean up after itself would leave a name such as prefs.json.tmp-abc123
    // here.
    for (auto& e : fs::directory_iterator(dataDir))
        EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
}

TEST_F(BaseTest, PrefsChangedInABatchAreWrittenOnceWhenTheLastBatchCloses) {
    // Written before the counter exists, so it is not among the writes counted below.
    eng::Prefs::SetInt("GameTime", 5);
    test::FaultyDisk disk;  // counts the writes
    {
        // Batches nest by scope: changes made in either one reach the disk when this outer one is
        // destroyed.
        const eng::Prefs::Batch outer;
        eng::Prefs::SetString("timestamp_10", "1");
        {
            const eng::Prefs::Batch inner;
            eng::Prefs::SetInt("GameTime", 10);
            eng::Prefs::DeleteKey("timestamp_5");
        }
        EXPECT_EQ(disk.writes, 0) << "an inner batch leaves the write to the outer one";
        EXPECT_EQ(eng::Prefs::GetInt("GameTime"), 10) << "memory holds the change at once";
    }
    // Two sets and a delete, across both batches, come to a single write.
    EXPECT_EQ(disk.writes, 1);
    { const eng::Prefs::Batch nothingChanged; }
    EXPECT_EQ(disk.writes, 1) << "a batch without changes writes nothing";
    eng::Prefs::SetInt("GameTime", 15);
    EXPECT_EQ(disk.writes, 2) << "outside a batch every change is written at once";
    // The counts alone do not show what was written; reopening checks that the batched and the
    // direct changes are both in the file.
    eng::Prefs::Open(dataDir);
    EXPECT_EQ(eng::Prefs::GetInt("GameTime"), 15);
    EXPECT_EQ(eng::Prefs::GetString("timestamp_10"), "1");
}

TEST_F(BaseTest, DamagedPrefsAreSetAsideAndLeftoverTempFilesRemoved) {
    // The closing brace is missing, as in a file cut off midway, so it does not parse.
    test::WriteText(dataDir + "/prefs.json", "{\"GameTime\": 1");
    test::WriteText(dataDir + "/prefs.json.tmp-abc123", "half");
    eng::Prefs::Open(dataDir);
    // Opening does not throw on the damaged file: it starts with no keys, keeps the old bytes
    // under a .corrupt- name and logs the event.
    EXPECT_FALSE(eng::Prefs::HasKey("GameTime"));
    int kept = 0;
    for (auto& e : fs::directory_iterator(dataDir))
        kept += e.path().filename().string().starts_with("prefs.json.corrupt-");
    EXPECT_EQ(kept, 1);
    EXPECT_FALSE(fs::exists(dataDir + "/prefs.json.tmp-abc123"));
    EXPECT_TRUE(eng::Log::Contains("prefs file"));
}

TEST_F(BaseTest, AtomicWriteReplacesWholeFile) {
    const std::string path = dataDir + "/Save/Money.txt";
    eng::WriteFileAtomic(path, "first version, quite long");
    // Shorter than the first text on purpose: writing over the old bytes without cutting the rest
    // would leave "secondversion, quite long".
    eng::WriteFileAtomic(path, "second");
    EXPECT_EQ(eng::ReadFile(path), "second");
    EXPECT_THROW(eng::ReadFile(dataDir + "/nope.txt"), std::runtime_error);
}

// The same bytes again leave the file as it is (no new file put in its place); other bytes of
// the same length, or a file changed meanwhile, are written.
TEST_F(BaseTest, AtomicWriteOfWhatTheFileHoldsLeavesItInPlace) {
    const std::string path = dataDir + "/Save/Money.txt";
    // A new file put at the path has another inode, while a file left alone keeps its own, so this
    // tells a skipped write from a repeated one. A failed stat gives 0.
    auto inode = [&] {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
    };
    eng::WriteFileAtomic(path, "gold 100");
    const auto first = inode();
    eng::WriteFileAtomic(path, "gold 100");
    EXPECT_EQ(inode(), first) << "the same bytes again";
    eng::WriteFileAtomic(path, "gold 101");
    EXPECT_NE(inode(), first) << "other bytes of the same length";
    EXPECT_EQ(eng::ReadFile(path), "gold 101");
    // Changes the file without going through WriteFileAtomic, whose last bytes for this path were
    // "gold 101". Skipping the next write because those bytes are the same as last time would
    // leave the edit in place, so what the file holds now has to count.
    test::WriteText(path, "gold 999 edited");
    eng::WriteFileAtomic(path, "gold 101");
    EXPECT_EQ(eng::ReadFile(path), "gold 101") << "a file changed meanwhile is written again";
}

TEST_F(BaseTest, SettingsOverrideReplacesOnlyTheKeysItNames) {
    const std::string shipped = dataDir + "/shipped.json", extra = dataDir + "/extra.json";
    test::WriteText(shipped, R"({"a": "one", "b": 2, "c": true})");
    test::WriteText(extra, R"({"b": 5})");
    eng::Settings::Load(shipped, extra);
    EXPECT_EQ(eng::Settings::GetString("a", ""), "one");
    EXPECT_EQ(eng::Settings::GetInt("b", 0), 5);
    EXPECT_TRUE(eng::Settings::GetBool("c", false));
    // A missing key gives the caller's default, but a key that holds another type throws, so a
    // mistyped setting is not hidden by the default.
    EXPECT_EQ(eng::Settings::GetInt("zzz", 9), 9);
    EXPECT_THROW(eng::Settings::GetInt("a", 0), std::runtime_error);
    // Valid JSON, but not an object with keys to override, so the load is refused.
    test::WriteText(extra, "[1, 2]");
    EXPECT_THROW(eng::Settings::Load(shipped, extra), std::runtime_error);
}

TEST_F(BaseTest, LogLinesReachTheLogFile) {
    eng::Log::Info("【加载场景】Stage_1");
    // Read while the log is still open, so the line must have reached the file by the time Info
    // returns. The killed-runs test counts on the same when it reads the log of a process ended by
    // SIGKILL.
    const std::string text = eng::ReadFile(dataDir + "/quorbel.log");
    EXPECT_NE(text.find("【加载场景】Stage_1"), std::string::npos);
}

TEST_F(BaseTest, DebugLinesShowOnlyForTheCategoriesTurnedOnAndEachLineNamesItsCategory) {
    using eng::Log;
    using eng::LogCategory;
    Log::SetDebugCategories("");
    Log::Debug(LogCategory::Render, "draw list: 12 shapes");
    EXPECT_FALSE(Log::Contains("draw list")) << "off by default";

    // Names are separated by commas, and the space after one is ignored.
    Log::SetDebugCategories("scene, render");
    EXPECT_TRUE(Log::DebugEnabled(LogCategory::Scene));
    EXPECT_FALSE(Log::DebugEnabled(LogCategory::Audio));
    Log::Debug(LogCategory::Render, "draw list: 12 shapes");
    Log::Debug(LogCategory::Audio, "mixer: 3 voices");
    Log::Info(LogCategory::Host, "window 540x960");
    const auto lines = Log::Lines();
    // The audio line is dropped because its category is off, and the render line sent earlier was
    // not held back for later. The host line stays although its category is not listed: the list
    // filters debug lines only.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].level, eng::LogLevel::Debug);
    EXPECT_EQ(lines[0].category, LogCategory::Render);
    EXPECT_EQ(lines[0].text, "draw list: 12 shapes") << "the text stays as written";
    const std::string file = eng::ReadFile(dataDir + "/quorbel.log");
    // Level and category are put in front in the file only; the text kept in memory has no prefix.
    EXPECT_NE(file.find("[debug] [render] draw list: 12 shapes"), std::string::npos) << file;
    EXPECT_NE(file.find("[info] [host] window 540x960"), std::string::npos) << file;

    Log::SetDebugCategories("all");
    EXPECT_TRUE(Log::DebugEnabled(LogCategory::Audio));
    // One unknown name makes the whole call throw, even next to a known one.
    EXPECT_THROW(Log::SetDebugCategories("render, sound"), std::invalid_argument);
    // The categories are shared by the whole process, so they are turned off again for the tests
    // that run after this one.
    Log::SetDebugCategories("");
}

}  // namespace
