// Files that are damaged, huge, nested without end or not files at all: each is a clear error
// (or, for prefs, set aside), never a hang, a crash or an exhausted memory.
#include <sys/stat.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

#include "engine/base/Assets.h"
#include "engine/base/FileUtil.h"
#include "engine/base/JsonField.h"
#include "engine/base/KeptAside.h"
#include "engine/base/Log.h"
#include "engine/base/MappedFile.h"
#include "engine/base/Prefs.h"
#include "engine/base/Saturating.h"
#include "engine/base/Settings.h"
#include "engine/base/WriteFailures.h"
#include "tests/support/FaultyDisk.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

using DamagedFilesTest = test::EngineTest;

// Builds a JSON text of lists each inside the next, the innermost empty: Nested(2) is "[[]]". It
// costs two bytes a level, so even 100000 levels make a file of just 200000 bytes, small in size
// but deep for a parser.
std::string Nested(int depth) {
    return std::string(size_t(depth), '[') + std::string(size_t(depth), ']');
}

// Each entry adds 0 or 1, the bool of starts_with. Folders and FIFOs count as well as regular
// files, which the cases that set such things aside rely on. Subfolders are not entered.
int CountStartingWith(const std::string& dir, const std::string& prefix) {
    int n = 0;
    for (auto& e : fs::directory_iterator(dir)) n += e.path().filename().string().starts_with(prefix);
    return n;
}

TEST_F(DamagedFilesTest, DamagedPrefsStartEmptyAndAreKeptAside) {
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> make;
    };
    // The first two are wrong in content, the next two too deep. The two megabyte file is
    // well-formed JSON, so its size is what gets it refused. The FIFO has no writer: a plain
    // blocking open for reading would wait on it forever.
    const Case cases[] = {
        {"cut short", [](const std::string& p) { test::WriteText(p, "{\"GameTime\": 1"); }},
        {"not an object", [](const std::string& p) { test::WriteText(p, "[1, 2]"); }},
        {"nested 100 deep", [](const std::string& p) { test::WriteText(p, "{\"a\": " + Nested(100) + "}"); }},
        {"nested 100000 deep", [](const std::string& p) { test::WriteText(p, "{\"a\": " + Nested(100000) + "}"); }},
        {"two megabytes",
         [](const std::string& p) { test::WriteText(p, "{\"a\": \"" + std::string(2 << 20, 'x') + "\"}"); }},
        {"a FIFO", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }},
        {"a folder", [](const std::string& p) { fs::create_directory(p); }},
    };
    for (const auto& c : cases) {
        const std::string dir = test::MakeTempDir("prefs");
        // Emptied in each round, so the message looked for below cannot be left over from the case
        // before.
        eng::Log::Clear();
        c.make(dir + "/prefs.json");
        eng::Prefs::Open(dir);
        // The cut-short file does hold a readable GameTime and others hold "a", so both keys
        // absent means nothing read before the damage was kept.
        EXPECT_FALSE(eng::Prefs::HasKey("GameTime")) << c.name;
        EXPECT_FALSE(eng::Prefs::HasKey("a")) << c.name;
        EXPECT_EQ(CountStartingWith(dir, "prefs.json.corrupt-"), 1) << c.name;
        EXPECT_TRUE(eng::Log::Contains("prefs file '" + dir + "/prefs.json' is damaged")) << c.name;
        // A fresh file takes its place at the next change.
        eng::Prefs::SetInt("GameTime", 5);
        // Opening the folder again goes back to the file, so the 5 must have reached the disk. For
        // the FIFO and the folder this also shows that their name was freed for a regular file.
        eng::Prefs::Open(dir);
        EXPECT_EQ(eng::Prefs::GetInt("GameTime"), 5) << c.name;
        fs::remove_all(dir);
    }
    // Prefs is shared by the whole process and still points at a folder just removed, so it is put
    // back on the fixture's own.
    eng::Prefs::Open(dataDir);
}

TEST_F(DamagedFilesTest, OnlyTheNewestFiveKeptAsideCopiesRemain) {
    const std::string path = dataDir + "/Money.txt";
    std::vector<std::string> kept;
    for (int i = 0; i < 8; ++i) {
        test::WriteText(path, "copy " + std::to_string(i));
        // Keep moves the file away and returns where the copy went, so the next round writes a new
        // file under the same path. The eight copies follow each other quickly, and their order of
        // age must still be known.
        kept.push_back(eng::KeptAside::Keep(path));
    }
    EXPECT_EQ(CountStartingWith(dataDir, "Money.txt.corrupt-"), eng::KeptAside::kKeptPerFile);
    // With eight copies and five kept, the border is 8 - 5 = 3: copies 0 to 2 must be gone and 3
    // to 7 still there.
    for (size_t i = 0; i < kept.size(); ++i)
        EXPECT_EQ(fs::exists(kept[i]), i >= kept.size() - eng::KeptAside::kKeptPerFile) << kept[i];
    EXPECT_EQ(eng::ReadFile(kept.back()), "copy 7");
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(DamagedFilesTest, ReadingRefusesWhatIsNotABoundedRegularFile) {
    // Both ways of reading a whole file: copied, and mapped (the fonts).
    const std::vector<std::pair<const char*, std::function<size_t(const std::string&, size_t)>>> readers{
        {"copied", [](const std::string& p, size_t limit) { return eng::ReadFile(p, limit).size(); }},
        {"mapped", [](const std::string& p, size_t limit) { return eng::MappedFile(p, limit).Size(); }},
    };
    const std::string fifo = dataDir + "/fifo";
    // Asserted, because without the FIFO its case below would pass merely as a missing file.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    test::WriteText(dataDir + "/big", std::string(1000, 'x'));
    for (const auto& [name, read] : readers) {
        SCOPED_TRACE(name);
        // The FIFO could block, /dev/zero never ends, a folder has no bytes to read and the last
        // path does not exist. Each must end in a runtime_error that quotes the path.
        for (const std::string& bad : {fifo, std::string("/dev/zero"), dataDir, dataDir + "/nope"}) {
            try {
                read(bad, eng::kDefaultReadLimit);
                ADD_FAILURE() << bad << " was read";
            } catch (const std::runtime_error& e) {
                EXPECT_NE(std::string(e.what()).find("'" + bad + "'"), std::string::npos) << e.what();
            }
        }
        // The limit itself is allowed: 1000 bytes pass with a limit of 1000 and are refused with
        // 999.
        EXPECT_EQ(read(dataDir + "/big", 1000), 1000u);
        try {
            read(dataDir + "/big", 999);
            ADD_FAILURE() << "a file over the limit was read";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("1000 bytes, more than the 999 allowed"), std::string::npos)
                << e.what();
        }
    }
}

TEST_F(DamagedFilesTest, AMappedFileIsSharedWhileHeldAndReadsAsTheFile) {
    const std::string path = dataDir + "/font.bin";
    test::WriteText(path, "glyph tables");
    auto first = eng::MappedFile::Shared(path);
    auto second = eng::MappedFile::Shared(path);
    EXPECT_EQ(first.get(), second.get()) << "one mapping for both readers";
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(first->Data()), first->Size()), "glyph tables");
    // Both holders must let go before the file is rewritten, or Shared could hand out the old
    // mapping again. The new text is 13 bytes against 12, so a stale size would show too.
    first.reset();
    second.reset();
    test::WriteText(path, "other tables!");
    auto again = eng::MappedFile::Shared(path);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(again->Data()), again->Size()), "other tables!")
        << "a mapping nobody holds is not kept";
}

TEST_F(DamagedFilesTest, JsonNestedPastTheLimitIsAnErrorNamingTheFile) {
    EXPECT_NO_THROW(eng::ParseJson(Nested(eng::kMaxJsonDepth), "scene file 'a.json'"));
    // 65 is the first depth refused, and 20000 shows that far deeper input ends in the same error.
    // The expected text spells out 64, so it has to agree with kMaxJsonDepth.
    for (int depth : {eng::kMaxJsonDepth + 1, 20000}) {
        try {
            eng::ParseJson(Nested(depth), "scene file 'a.json'");
            FAIL() << depth;
        } catch (const eng::JsonFileError& e) {
            EXPECT_STREQ(e.what(), "scene file 'a.json': nested more than 64 levels deep");
        }
    }
}

TEST_F(DamagedFilesTest, PrefsNumbersOutOfRangeAreLimitedNotUndefined) {
    // Converting a double to an int that cannot hold it is undefined in C++, so the getters have
    // to limit the value first.
    test::WriteText(dataDir + "/prefs.json",
                    R"({"big": 1e99, "small": -1e99, "text": "12", "fine": 42, "huge": 1e300, "neg": -5.5})");
    eng::Prefs::Open(dataDir);
    EXPECT_EQ(eng::Prefs::GetInt("big"), INT_MAX);
    EXPECT_EQ(eng::Prefs::GetInt("small"), INT_MIN);
    // A number written as a string is not converted: the caller's default comes back.
    EXPECT_EQ(eng::Prefs::GetInt("text", -1), -1);
    EXPECT_EQ(eng::Prefs::GetInt("fine"), 42);
    // 1e300 fits a double but not a float, whose largest value is about 3.4e38.
    EXPECT_EQ(eng::Prefs::GetFloat("huge"), std::numeric_limits<float>::max());
    // The fraction is cut off towards zero, so -5.5 gives -5 and not -6.
    EXPECT_EQ(eng::Prefs::GetInt("neg"), -5);
}

TEST_F(DamagedFilesTest, AFailedPrefsWriteIsLoggedOnceAndWrittenWhenTheEngineCloses) {
    {
        test::FaultyDisk disk;
        // Writes fail from the first one on, so neither of the two changes below reaches the disk.
        disk.fullFrom = 1;
        eng::Prefs::SetInt("GameTime", 10);
        eng::Prefs::SetInt("GameTime", 20);
        EXPECT_EQ(eng::Prefs::GetInt("GameTime"), 20) << "memory keeps the value";
        int logged = 0;
        // Counts the lines that begin with the message. Two failed writes in a row must leave one
        // line, not two.
        for (const auto& l : eng::Log::Lines()) logged += l.text.find("cannot write '") == 0;
        EXPECT_EQ(logged, 1);
        EXPECT_FALSE(fs::exists(dataDir + "/prefs.json"));
    }
    // Must come after the block, where the faulty disk is gone. Closing the engine writes the
    // waiting 20 without another SetInt, and that success also ends the file's failing state.
    engine.reset();
    eng::Prefs::Open(dataDir);
    EXPECT_EQ(eng::Prefs::GetInt("GameTime"), 20);
    EXPECT_FALSE(eng::WriteFailures::Failing(dataDir + "/prefs.json"));
}

}  // namespace

namespace {

TEST_F(DamagedFilesTest, TheLogFileRotatesInAFewFilesOfAFewMebibytes) {
    const std::string line(1000, 'x');
    // Writes five times the size limit in text alone, enough to make the log change files several
    // times.
    for (size_t written = 0; written < 5 * eng::Log::kMaxLogFileBytes; written += line.size()) eng::Log::Info(line);
    size_t total = 0;
    int files = 0;
    for (auto& e : fs::directory_iterator(dataDir))
        if (e.path().filename().string().starts_with("quorbel")) {
            ++files;
            total += fs::file_size(e.path());
            // The allowance of 2000 leaves room for a last line of 1000 characters, with whatever
            // is put before it, that crosses the limit.
            EXPECT_LE(fs::file_size(e.path()), eng::Log::kMaxLogFileBytes + 2000) << e.path();
        }
    // The older files kept, plus the one being written.
    EXPECT_EQ(files, int(eng::Log::kKeptLogFiles) + 1);
    EXPECT_LE(total, (eng::Log::kKeptLogFiles + 1) * (eng::Log::kMaxLogFileBytes + 2000));
    eng::Log::Clear();
}

}  // namespace

namespace {

TEST(SaturatingTest, CountersStopAtTheEndsOfTheirType) {
    EXPECT_EQ(eng::SaturatingAdd(INT_MAX, 1), INT_MAX);
    EXPECT_EQ(eng::SaturatingAdd(INT_MIN, -1), INT_MIN);
    EXPECT_EQ(eng::SaturatingAdd(41, 1), 42);
    EXPECT_EQ(eng::SaturatingAdd(LONG_MAX - 1, 5L), LONG_MAX);
    EXPECT_EQ(eng::SaturatingCast<int>(1e99), INT_MAX);
    EXPECT_EQ(eng::SaturatingCast<int>(-1e99), INT_MIN);
    // NaN is neither below nor above any bound, so clamping alone cannot place it; the second
    // argument is the answer for it.
    EXPECT_EQ(eng::SaturatingCast<int>(std::nan(""), 7), 7);
    EXPECT_EQ(eng::SaturatingCast<int>(2147483647.0), INT_MAX);
    // With a 64-bit long, LONG_MAX has no exact double and rounds up to 2^63, one more than fits.
    // The limit check has to allow for that.
    EXPECT_EQ(eng::SaturatingCast<long>(9.3e18), LONG_MAX);
    EXPECT_EQ(eng::SaturatingCast<int>(-5.5), -5);
}

}  // namespace

namespace {

TEST_F(DamagedFilesTest, SettingsNestedTooDeepAreAnErrorNamingTheFile) {
    const std::string shipped = dataDir + "/settings.json";
    // The object around the lists is a level of its own, and the error must come from Load, not
    // from a later read of the key.
    test::WriteText(shipped, "{\"a\": " + Nested(20000) + "}");
    try {
        eng::Settings::Load(shipped);
        FAIL();
    } catch (const eng::JsonFileError& e) {
        EXPECT_EQ(std::string(e.what()), "settings file '" + shipped + "': nested more than 64 levels deep");
    }
    // Settings are shared by the whole process, so the real ones are loaded again for the tests
    // that follow.
    eng::Settings::Load(eng::Assets::Path("settings.json"));
}

}  // namespace
