// Save files that decode (or not) but cannot be used: unusable values, missing keys, another
// group's content, nesting without end, huge files, things that are not files. Each is damage
// like any other: the file is kept aside, the error names it and why, and only its group
// starts afresh.
#include <sys/stat.h>

#include <climits>
#include <filesystem>
#include <functional>

#include "tests/game/persistence/PersistenceTest.h"
#include "tests/support/CaseName.h"

namespace fs = std::filesystem;

namespace {

using Tovric::SaveCodec;

// A group as the game writes it, with `children` as the members of its item list.
std::string Group(const std::string& key, const std::string& children) {
    // The pieces are joined as they stand, without escaping, so a quote or backslash in `key` or
    // `children` would break the JSON. `children` is the bare inside of the list: zero or more
    // objects separated by ", ", without the square brackets.
    return R"({"mKey": ")" + key + R"(", "mIsDataGroup": false, "mValue": "", "mInfo": "", "mItemList": [)" + children +
           "]}";
}
// The value is written as JSON text even when it is a number. That is why a word such as "abc" or
// a sign such as "+3" still gives valid JSON and fails, or passes, only when a reader turns it
// into a number.
std::string Value(const std::string& key, const std::string& value) {
    return R"({"mKey": ")" + key + R"(", "mValue": ")" + value + R"("})";
}
// An empty `stageNo` leaves the member out altogether instead of writing an empty value. The case
// with an empty text therefore cannot use this helper and builds its group by hand.
std::string Battle(const std::string& stageNo, const std::string& extra = "") {
    return Group("Battle", (stageNo.empty() ? "" : Value("mStageNo", stageNo) + ", ") + Value("mGoldStageNo", "2") +
                               ", " + Value("mStageType", "1") + extra);
}
// Both stage numbers are usable here, so whatever is refused must be refused for its `mStageType`.
std::string BattleOfKind(const std::string& kind) {
    return Group("Battle",
                 Value("mStageNo", "3") + ", " + Value("mGoldStageNo", "1") + ", " + Value("mStageType", kind));
}
// Encrypts with the shipped key and wraps the result as the game's file text, so that decoding
// succeeds and the reader gets as far as the content under test.
std::string Saved(const std::string& json) {
    return SaveCodec::FileText(SaveCodec::Encrypt(json, test::kShippedKey));
}
// Opens `depth` groups and then closes them all, so the JSON is well formed and only its depth is
// at fault. Nested(2) gives one group "x" whose list holds another "x" with an empty list.
std::string Nested(int depth) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += R"({"mKey": "x", "mItemList": [)";
    for (int i = 0; i < depth; ++i) s += "]}";
    return s;
}

// One way to spoil Battle.txt. The test expects the same outcome from every row; only the logged
// reason differs.
struct Damage {
    const char* name;
    // Gets the full path of Battle.txt, where nothing exists at that moment, and must itself
    // create what the game will find there: a file, a folder, a pipe or a link.
    std::function<void(const std::string& path)> make;
    // A part of the logged error, matched as a substring, so it may leave out the end of a range.
    const char* reason;
};

void Write(const std::string& path, const std::string& bytes) {
    test::WriteText(path, bytes);
}

// The numeric rows sit at the edges: 0 is just below the lowest stage, and 2147483648 is one more
// than a 32-bit int holds, so it gets a message of its own, unlike "1e999", which is not read as
// an integer at all. The oversized file has 2 << 20 = 2097152 bytes, twice the limit. The rows
// ending in "not a regular file" never get as far as decoding.
const Damage kDamages[] = {
    {"StageNotANumber", [](auto& p) { Write(p, Saved(Battle("abc"))); }, "'abc' is not an integer"},
    {"StageMissing", [](auto& p) { Write(p, Saved(Battle(""))); }, "\"Battle.mStageNo\" is missing"},
    {"StageEmptyText",
     [](auto& p) { Write(p, Saved(Group("Battle", Value("mStageNo", "") + ", " + Value("mGoldStageNo", "1")))); },
     "'' is not an integer"},
    {"StageNegative", [](auto& p) { Write(p, Saved(Battle("-5"))); }, "is -5, outside 1 to 2147483647"},
    {"StageZero", [](auto& p) { Write(p, Saved(Battle("0"))); }, "is 0, outside 1 to"},
    {"StageHuge", [](auto& p) { Write(p, Saved(Battle("1e999"))); }, "'1e999' is not an integer"},
    {"StagePastInt", [](auto& p) { Write(p, Saved(Battle("2147483648"))); }, "outside the 32-bit range"},
    // A kind the stage table cannot load (not yet set, the never-made diamond stage) would ask
    // for scene "-1" at every start.
    {"StageKindOutOfRange", [](auto& p) { Write(p, Saved(BattleOfKind("9"))); },
     "\"Battle.mStageType\" is 9, outside 1 to 2"},
    {"StageKindNotInitYet", [](auto& p) { Write(p, Saved(BattleOfKind("0"))); }, "is 0, outside 1 to 2"},
    {"StageKindMinusZero", [](auto& p) { Write(p, Saved(BattleOfKind("-0"))); }, "is -0, outside 1 to 2"},
    {"StageKindDiamond", [](auto& p) { Write(p, Saved(BattleOfKind("+3"))); }, "is +3, outside 1 to 2"},
    {"StageKindFraction", [](auto& p) { Write(p, Saved(BattleOfKind("1.5"))); }, "'1.5' is not an integer"},
    {"AnotherGroup", [](auto& p) { Write(p, Saved(Group("Money", Value("Gold", "5")))); },
     "holds the group \"Money\", not \"Battle\""},
    {"NestedDeep", [](auto& p) { Write(p, Saved(Nested(20000))); }, "nested more than 64 levels deep"},
    {"Oversized", [](auto& p) { Write(p, std::string(2 << 20, 'A')); }, "more than the 1048576 a save may hold"},
    {"Fifo", [](auto& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }, "not a regular file"},
    {"Folder", [](auto& p) { fs::create_directory(p); }, "not a regular file"},
    // A link is never followed: it could read (and the next save replace) a file anywhere.
    {"SymlinkOutside",
     [](auto& p) {
         // The first parent_path is the save folder, the second the folder above it, so the target
         // lies beside the save folder and not in it.
         const std::string outside = fs::path(p).parent_path().parent_path().string() + "/outside.txt";
         // The target is a fully usable save with stage 9. If the link were followed, no error
         // would be logged and the stage would read 9 instead of 1.
         Write(outside, Saved(Battle("9")));
         fs::create_symlink(outside, p);
     },
     "not a regular file"},
    {"SymlinkDangling", [](auto& p) { fs::create_symlink("/nonexistent/Battle.txt", p); }, "not a regular file"},
    {"SymlinkLoop", [](auto& p) { fs::create_symlink(p, p); }, "not a regular file"},
};

using SavedValuesTest = test::PersistenceTest;

class UnusableSaveTest : public test::PersistenceTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(UnusableSaveTest, IsKeptAsideAndOnlyItsGroupStartsAfresh) {
    // The first start creates the save files. Gold is then moved to 500, a value that a Money
    // group started afresh would not show.
    Boot();
    Data().RefreshGold(500);
    // Taken before the damage is made, to prove later that the neighbouring files were not
    // rewritten, not even with equal values in another form.
    const std::string money = SaveBytes("Money.txt"), account = SaveBytes("AccountJson.txt");
    // The name must be free: mkfifo and create_symlink fail on a path that already exists, and a
    // folder cannot be created over a file.
    fs::remove(saveDir + "Battle.txt");
    GetParam().make(saveDir + "Battle.txt");

    Relaunch();
    Boot();

    int aside = 0;
    // Counts by name only and never opens an entry, so a pipe, a folder or a dangling link that
    // was set aside counts just like a file. Exactly one is expected: none would mean the evidence
    // was lost.
    for (const auto& e : fs::directory_iterator(saveDir))
        aside += e.path().filename().string().starts_with("Battle.txt.corrupt-");
    EXPECT_EQ(aside, 1);
    EXPECT_TRUE(HasError("save file 'Battle.txt' cannot be read")) << "the error names the file";
    EXPECT_TRUE(HasError(GetParam().reason)) << "the error says why";
    EXPECT_EQ(Data().IntData("Battle", "mStageNo"), 1) << "the group starts afresh";
    EXPECT_EQ(Data().Gold(), 500);
    EXPECT_EQ(SaveBytes("Money.txt"), money);
    EXPECT_EQ(SaveBytes("AccountJson.txt"), account);
    EXPECT_TRUE(fs::is_regular_file(saveDir + "Battle.txt")) << "saved afresh";
    // is_regular_file follows links, so a link to a good file would have passed the check above.
    // This one looks at the entry itself.
    EXPECT_FALSE(fs::is_symlink(saveDir + "Battle.txt")) << "the link itself was set aside, not followed";
}

INSTANTIATE_TEST_SUITE_P(Damaged, UnusableSaveTest, ::testing::ValuesIn(kDamages), test::ByName);

// A money or settings file holding a value its reader cannot use: the chest would open with -5
// keys, the sound switch would show "on" for 7 and write back "1".
struct UnusableValue {
    const char* name;
    const char* file;
    const char* group;
    const char* key;
    const char* value;
    const char* reason;
};

// Each refused number lies just or well outside the range its message names, and on both sides of
// it for the key count. "on" is refused as a decimal number, not as an integer as the stage is,
// because these values may have a fraction.
const UnusableValue kUnusableValues[] = {
    {"KeyNegative", "Money.txt", "Money", "Key", "-5", "\"Money.Key\" is -5, outside 0 to 3"},
    {"KeyMany", "Money.txt", "Money", "Key", "7", "\"Money.Key\" is 7, outside 0 to 3"},
    {"GoldNegative", "Money.txt", "Money", "Gold", "-1", "\"Money.Gold\" is -1, outside 0 to"},
    {"SoundSeven", "Settings.txt", "Setting", "Sound", "7", "\"Setting.Sound\" is 7, outside 0 to 1"},
    {"ShakeNegative", "Settings.txt", "Setting", "Shake", "-1", "\"Setting.Shake\" is -1, outside 0 to 1"},
    {"ShakeText", "Settings.txt", "Setting", "Shake", "on", "'on' is not a decimal number"},
};

class UnusableValueTest : public test::PersistenceTest, public ::testing::WithParamInterface<UnusableValue> {};

TEST_P(UnusableValueTest, IsKeptAsideAndItsGroupReadsItsFirstRunValues) {
    const UnusableValue& c = GetParam();
    Boot();
    // Stage 4 differs from the first-run stage 1, so an untouched Battle group can be told from
    // one that was reset. It must be saved before the relaunch, or the second start would not find
    // it.
    Data().AddData("Battle.mStageNo", "4", "");
    Data().SaveDataItem("Battle", "Battle.txt");
    WriteSave(c.file, Saved(Group(c.group, Value(c.key, c.value))));
    Relaunch();
    Boot();
    EXPECT_TRUE(HasError("save file '" + std::string(c.file) + "' cannot be read")) << "the error names the file";
    EXPECT_TRUE(HasError(c.reason)) << "the error says why";
    // First-run values are 1 for the two switches and 0 for keys and gold. `group` is a plain char
    // pointer, so it is made a string first; == on the pointers would compare addresses.
    EXPECT_EQ(Data().IntData(c.group, c.key), std::string(c.group) == "Setting" ? 1 : 0);
    EXPECT_EQ(Data().IntData("Battle", "mStageNo"), 4) << "the other groups are untouched";
}

INSTANTIATE_TEST_SUITE_P(Damaged, UnusableValueTest, ::testing::ValuesIn(kUnusableValues),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// An older file without a value that is not required: each reader sees the first-run value,
// through the group's own file name ("Settings.txt", not "Setting.txt"), and nothing is set
// aside or rewritten.
struct MissingValue {
    const char* name;
    const char* file;
    // Despite its name, not a whole group but the members for Group() to wrap: the keys that the
    // old file does have.
    const char* groupJson;
    const char* group;
    const char* key;
    int reads;
};

// In the two settings rows the key that is present holds "0" while the missing one must read 1, so
// a reader that picked up its neighbour's value would be noticed.
const MissingValue kMissingValues[] = {
    {"Sound", "Settings.txt", R"({"mKey": "Shake", "mValue": "0"})", "Setting", "Sound", 1},
    {"Shake", "Settings.txt", R"({"mKey": "Sound", "mValue": "0"})", "Setting", "Shake", 1},
    {"StageKind", "Battle.txt", R"({"mKey": "mStageNo", "mValue": "3"}, {"mKey": "mGoldStageNo", "mValue": "1"})",
     "Battle", "mStageType", 1},
    {"Key", "Money.txt", R"({"mKey": "Gold", "mValue": "9"})", "Money", "Key", 0},
};

class MissingValueTest : public test::PersistenceTest, public ::testing::WithParamInterface<MissingValue> {};

TEST_P(MissingValueTest, ReadsAsItsFirstRunValue) {
    const MissingValue& c = GetParam();
    Boot();
    WriteSave(c.file, Saved(Group(c.group, c.groupJson)));
    // Read back after writing and before the relaunch, so the comparison at the end shows whether
    // the second start touched the file.
    const std::string bytes = SaveBytes(c.file);
    Relaunch();
    Boot();
    EXPECT_EQ(ErrorCount(), 0);
    EXPECT_EQ(Data().IntData(c.group, c.key), c.reads);
    EXPECT_EQ(SaveBytes(c.file), bytes) << "an old file stays as it is";
}

INSTANTIATE_TEST_SUITE_P(Old, MissingValueTest, ::testing::ValuesIn(kMissingValues),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// The counterpart of the refusals: values at the very edge of what is accepted. Spaces around a
// number, a leading plus, the largest int and the highest stage kind must all load without an
// error.
TEST_F(SavedValuesTest, UsableValuesOfEveryKindAreKept) {
    Boot();
    WriteSave("Battle.txt", Saved(Group("Battle", Value("mStageNo", " 2147483647 ") + ", " +
                                                      Value("mGoldStageNo", "+3") + ", " + Value("mStageType", "2"))));
    // Read through IntData, which takes the ceiling and reads a missing key as 0.
    WriteSave("Money.txt", Saved(Group("Money", Value("Gold", "2.5"))));
    WriteSave("Settings.txt", Saved(Group("Setting", Value("Sound", "0"))));
    Relaunch();
    Boot();
    EXPECT_EQ(ErrorCount(), 0);
    EXPECT_EQ(Data().IntData("Battle", "mStageNo"), INT_MAX);
    // 2.5 is rounded up to 3. The same file has no "Key", which therefore reads 0 below.
    EXPECT_EQ(Data().Gold(), 3);
    EXPECT_EQ(Data().Key(), 0);
    EXPECT_EQ(Data().IntData("Setting", "Sound"), 0);
}

}  // namespace
