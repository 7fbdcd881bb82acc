// The start-up data step: first-run data, later launches, damaged files and the two tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "engine/base/Startup.h"
#include "engine/scene/SceneManager.h"
#include "game/persistence/ConfigManagerLoader.h"
#include "tests/game/persistence/PersistenceTest.h"
#include "tests/support/CaseName.h"

using Tovric::BattleStageType;
using Tovric::BattleTable;
using Tovric::DataItem;
using Tovric::DataManager;
using Tovric::GuiderManager;

namespace fs = std::filesystem;

namespace {

// regex_match has to cover the whole text, so the patterns need no anchors: "[0-9]{14}" refuses 15
// digits as well as 13.
bool Matches(const std::string& text, const char* pattern) {
    return std::regex_match(text, std::regex(pattern));
}

// Shared by the plain tests and, through RecoveryTest, the damaged-file cases, so both compare
// whole data trees in the same written form.
class ConfigManagerTest : public test::PersistenceTest {
protected:
    // The whole tree as "Group.Key=value" lines, groups marked when they carry the group flag.
    static std::vector<std::string> Flatten(const Tovric::DataItemList& list, const std::string& prefix = "") {
        // Depth first, each item ahead of its children and siblings in stored order, so comparing
        // two results also compares order. LaunchCount under Account with value 1 and no info
        // becomes "Account.LaunchCount=1|"; a flagged group would read "Account (group)=|".
        std::vector<std::string> out;
        for (const auto& item : list) {
            const std::string key = prefix + item->mKey;
            out.push_back(key + (item->mIsDataGroup ? " (group)" : "") + "=" + item->mValue + "|" + item->mInfo);
            for (const auto& line : Flatten(item->mItemList, key + ".")) out.push_back(line);
        }
        return out;
    }
};

TEST_F(ConfigManagerTest, FirstRunWritesTheFiveFilesAndHoldsExactlyTheFirstRunData) {
    // The folder and the watch have to be in place before Boot, or the first writes would go
    // uncounted.
    fs::create_directories(saveDir);
    test::FolderWatch watch(saveDir);
    Boot();

    // The whole map is compared, so a sixth file name fails the test just as a missing file or a
    // different count does. Money.txt is expected to be replaced twice, the others once.
    EXPECT_EQ(
        watch.Replaced(),
        (std::map<std::string, int>{
            {"AccountJson.txt", 1}, {"Battle.txt", 1}, {"Money.txt", 2}, {"Settings.txt", 1}, {"Trains.txt", 1}}));
    auto& data = Data();
    // The ID and the creation time differ from run to run. Their shape is checked on its own (14
    // digits, then 16 letters or digits for the ID), and the values found are then put into the
    // expected list so that the rest can be compared exactly.
    const std::string id = data.GetDataItemDeep("Account.ID")->mValue;
    const std::string created = data.GetDataItemDeep("Account.CreateTime")->mValue;
    EXPECT_TRUE(Matches(id, "[0-9]{14}[0-9a-zA-Z]{16}")) << id;
    EXPECT_TRUE(Matches(created, "[0-9]{14}")) << created;
    // None of the expected lines has the " (group)" mark: the top-level items hold children here
    // without carrying the flag.
    EXPECT_EQ(Flatten(data.mData), (std::vector<std::string>{
                                       "Account=|",
                                       "Account.ID=" + id + "|",
                                       "Account.CreateTime=" + created + "|",
                                       "Account.LaunchCount=1|",
                                       "Account.GameTime=1|",
                                       "Battle=|",
                                       "Battle.mStageNo=1|",
                                       "Battle.mGoldStageNo=1|",
                                       "Battle.mStageType=1|",
                                       "Money=|",
                                       "Money.Gold=0|",
                                       "Money.Key=0|",
                                       "Setting=|",
                                       "Setting.Sound=1|",
                                       "Setting.Shake=1|",
                                       "Setting.Music=1|",
                                       "Trains=|",
                                       "Trains.Owned=red_express|",
                                       "Trains.Selected=red_express|",
                                   }));
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(ConfigManagerTest, LaterRunReadsTheFilesAndWritesNothing) {
    Boot();
    // Gold is changed without a save call in the test, while the stage number is followed by an
    // explicit SaveDataItem. Both are expected back after the relaunch.
    Data().RefreshGold(42);
    Data().AddData("Battle.mStageNo", "7", "");
    Data().SaveDataItem("Battle", "Battle.txt");
    const auto firstRun = Flatten(Data().mData);

    Relaunch();
    // Created only after the first run has finished, so the writes made above are not counted
    // against the second start.
    test::FolderWatch watch(saveDir);
    Boot();
    int changes = 0;
    watch.Replaced(&changes);
    EXPECT_EQ(changes, 0);
    // The snapshot includes the account group, so a later start must leave Account.LaunchCount and
    // the ID as they were, besides keeping the edited gold and stage number.
    EXPECT_EQ(Flatten(Data().mData), firstRun);
    EXPECT_EQ(Data().Gold(), 42);
    EXPECT_EQ(Data().IntData("Battle", "mStageNo"), 7);
}

// Defaults are filled in per file, not per key. The saved group holds Sound alone, and after the
// next start Shake is still absent. Sound reads "0" where the first-run value is "1", which shows
// that the file was used.
TEST_F(ConfigManagerTest, AnOldFileIsNotCompleted) {
    Data().AddData("Setting", "", "");
    Data().AddData("Setting.Sound", "0", "");
    Data().SaveDataItem("Setting", "Settings.txt");
    Relaunch();
    Boot();
    EXPECT_EQ(Data().GetDataItemDeep("Setting.Sound")->mValue, "0");
    EXPECT_EQ(Data().GetDataItemDeep("Setting.Shake"), nullptr);
}

// One way to spoil a save file: damage receives the good encoded text and returns what is put on
// disk instead, and reason is a piece of the message the next start must log. The lambdas in the
// table capture nothing, which is what lets them convert to a plain function pointer.
struct Corruption {
    const char* name;
    std::string (*damage)(const std::string& good);
    const char* reason;
};

// Each case gets one stage further in decoding than a simpler fault would. "%%" replaces two
// characters with ones outside the Base64 alphabet. Cutting 12 characters removes three whole
// groups of four, so the rest still reads as Base64 and the fault shows at the padding. The last
// case decrypts properly and fails only in the JSON, which stops after a colon.
const Corruption kCorruptions[] = {
    {"NotBase64", [](const std::string& good) { return good.substr(0, 10) + "%%" + good.substr(12); }, "not Base64"},
    {"BadPadding", [](const std::string& good) { return good.substr(0, good.size() - 12); }, "padding"},
    {"WrongKey", [](const std::string&) { return Tovric::SaveCodec::Encrypt(R"({"mKey": "Money"})", "Wrong123"); },
     "padding"},
    {"NotJson", [](const std::string&) { return Tovric::SaveCodec::Encrypt("{\"mKey\": ", "Tq4mWx8r"); },
     "not valid JSON"},
};

// Takes Boot, Relaunch and the save helpers from the fixture above and adds only the Corruption
// parameter.
class RecoveryTest : public ConfigManagerTest, public ::testing::WithParamInterface<Corruption> {};

TEST_P(RecoveryTest, DamagedFileIsKeptAsideAndOnlyItsGroupStartsAfresh) {
    Boot();
    // Gold and stage number are moved off their first-run values of 0 and 1. Otherwise a group
    // that started afresh could not be told from one that was kept.
    Data().RefreshGold(500);
    Data().AddData("Battle.mStageNo", "12", "");
    Data().SaveDataItem("Battle", "Battle.txt");
    // Taken after the last save and before the relaunch. The encoded bytes are compared later, so
    // the intact files must come through the recovery unchanged on disk, not merely equal in
    // content.
    const std::string account = SaveBytes("AccountJson.txt"), battle = SaveBytes("Battle.txt");
    const std::string accountId = Data().GetDataItemDeep("Account.ID")->mValue;
    const std::string damaged = GetParam().damage(SaveBytes("Money.txt"));
    WriteSave("Money.txt", damaged);

    Relaunch();
    Boot();

    // rfind with start position 0 can match only at the beginning of the name, so it works as a
    // prefix test. Exactly one file set aside is expected, and its name ends in a 14-digit stamp.
    std::vector<fs::path> aside;
    for (const auto& e : fs::directory_iterator(saveDir))
        if (e.path().filename().string().rfind("Money.txt.corrupt-", 0) == 0) aside.push_back(e.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(Matches(aside[0].filename().string(), R"(Money\.txt\.corrupt-[0-9]{14})")) << aside[0];
    // The damaged bytes are kept exactly as they were found, so nothing in the player's file is
    // lost by starting the group afresh.
    EXPECT_EQ(eng::ReadFile(aside[0].string()), damaged);
    EXPECT_TRUE(HasError("'Money.txt'")) << "the error names the file";
    EXPECT_TRUE(HasError(GetParam().reason));

    EXPECT_EQ(Data().Gold(), 0);
    EXPECT_EQ(Data().Key(), 0);
    EXPECT_NE(DecodedSave("Money.txt").find("\"Gold\""), std::string::npos) << "saved afresh";
    EXPECT_EQ(SaveBytes("AccountJson.txt"), account);
    EXPECT_EQ(SaveBytes("Battle.txt"), battle);
    EXPECT_EQ(Data().GetDataItemDeep("Account.ID")->mValue, accountId);
    EXPECT_EQ(Data().IntData("Battle", "mStageNo"), 12);
    EXPECT_EQ(Data().GetDataItemDeep("Setting.Sound")->mValue, "1");
}

// Makes one test per entry of kCorruptions; a new kind of damage needs only a new row there.
INSTANTIATE_TEST_SUITE_P(Damaged, RecoveryTest, ::testing::ValuesIn(kCorruptions), test::ByName);

// ---- the common table -------------------------------------------------------------------------

TEST_F(ConfigManagerTest, CommonTableSetsTheFourTunings) {
    // The second row has a third field, which must not disturb its value of 40. The last row sets
    // none of the four tunings checked below.
    const std::string lf =
        "collect_tree_increase_carriage,12\nresurrection_page_rules,40,ignored\nguide_animation,2\n"
        "gold_stage_probability,30\nstage_advertisement,1\n";
    Boot(lf);
    auto* battle = BattleTable::instance();
    EXPECT_EQ(battle->mScoreNodeRate, 12);
    EXPECT_EQ(battle->mResurrectionPageRate, 40);
    EXPECT_EQ(battle->mGoldStageProbability, 30);
    EXPECT_FLOAT_EQ(GuiderManager::instance()->GuideTime, 2.0f);
    // Log entries count from 0, so the second row is logged as 1. Five rows are 0 to 4; entry 5 is
    // the empty piece after the final line feed, which is logged and otherwise harmless.
    EXPECT_TRUE(eng::Log::Contains("【通用配置内容1】resurrection_page_rules,40,ignored"));
    EXPECT_TRUE(eng::Log::Contains("【通用配置内容5】"));
    EXPECT_TRUE(eng::Log::Contains("【Battletable】1"));
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(ConfigManagerTest, AManagerCreatedAfterTheTableWasReadStillReadsItsTuning) {
    // The data manager has to exist before the ConfigManager starts, or the start fails with an
    // error.
    Data();
    auto* config = engine->CreateObject("ConfigManager")->AddComponent<Tovric::ConfigManager>();
    config->commonConfig = {"config/common.csv", "collect_tree_increase_carriage,7\nguide_animation,3\n"};
    Frames(1);
    ASSERT_TRUE(config->CommonRead());
    EXPECT_EQ(config->CommonValue("collect_tree_increase_carriage"), 7);
    EXPECT_EQ(config->CommonValue("nothing"), std::nullopt);
    // No frame runs between creating these two and checking them, so they must pick up the stored
    // values while being added, not in a later start or update.
    auto* table = engine->CreateObject("BattleTable")->AddComponent<BattleTable>();
    auto* guide = engine->CreateObject("GuiderManager")->AddComponent<GuiderManager>();
    EXPECT_EQ(table->mScoreNodeRate, 7);
    EXPECT_FLOAT_EQ(guide->GuideTime, 3.0f);
}

TEST_F(ConfigManagerTest, CommonTableWithCrLfReadsTheSame) {
    Boot("collect_tree_increase_carriage,12\r\nresurrection_page_rules,40\r\nguide_animation,2\r\n");
    EXPECT_EQ(BattleTable::instance()->mScoreNodeRate, 12);
    EXPECT_EQ(BattleTable::instance()->mResurrectionPageRate, 40);
    EXPECT_FLOAT_EQ(GuiderManager::instance()->GuideTime, 2.0f);
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(ConfigManagerTest, ShortCommonLinesAreOnlyLogged) {
    // Without a comma a line has a single field and no value to read, so the space in
    // "guide_animation 3" sets nothing. The tunings stay at 0 and 4, and the empty line in the
    // middle is passed over without an error.
    Boot("gold_stage_probability\n\nguide_animation 3\n");
    EXPECT_EQ(BattleTable::instance()->mGoldStageProbability, 0);
    EXPECT_FLOAT_EQ(GuiderManager::instance()->GuideTime, 4.0f);
    EXPECT_TRUE(eng::Log::Contains("【通用配置内容0】gold_stage_probability"));
    EXPECT_TRUE(eng::Log::Contains("【通用配置内容2】guide_animation 3"));
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(ConfigManagerTest, ABadIntegerStopsTheWholeStep) {
    Boot("collect_tree_increase_carriage,5\nanything,x1\nguide_animation,9\n", "1,1,0,-1\n");
    EXPECT_EQ(BattleTable::instance()->mScoreNodeRate, 5);
    EXPECT_FLOAT_EQ(GuiderManager::instance()->GuideTime, 4.0f) << "lines after the bad one are not read";
    EXPECT_EQ(Tovric::ConfigManager::instance()->GetStageConfig(1, BattleStageType::Stage), nullptr)
        << "nor is the stage table";
    EXPECT_TRUE(HasError("line 2: 'x1' is not an integer"));
    EXPECT_FALSE(eng::Log::Contains("【通用配置内容1】"));
}

// ---- the stage table --------------------------------------------------------------------------

using Row = std::vector<int32_t>;

// Gives null when no row has both this number and this kind, so tests that dereference the result
// check it first where the row might be absent.
const Row* StageRow(int stageNo, BattleStageType type = BattleStageType::Stage) {
    return Tovric::ConfigManager::instance()->GetStageConfig(stageNo, type);
}

TEST_F(ConfigManagerTest, StageLookupFindsTheFirstMatchingRow) {
    // A row is stage number, kind (1 for Stage, 2 for Gold), pass score and gold chance. Two rows
    // share number 5 and kind 1, and the earlier one, with chance 10, has to win over the one with
    // 20.
    Boot("", "5,1,0,10\n5,1,7,20\n5,2,0,30\n6,1,0,-1\n");
    ASSERT_NE(StageRow(5), nullptr);
    EXPECT_EQ(*StageRow(5), (Row{5, 1, 0, 10}));
    EXPECT_EQ(*StageRow(5, BattleStageType::Gold), (Row{5, 2, 0, 30}));
    EXPECT_EQ(*StageRow(6), (Row{6, 1, 0, -1}));
    EXPECT_EQ(StageRow(7), nullptr);
    EXPECT_EQ(StageRow(6, BattleStageType::Gold), nullptr);
    EXPECT_EQ(ErrorCount(), 0) << "the final line feed ends reading quietly";
}

TEST_F(ConfigManagerTest, StageTableWithCrLfReadsTheSame) {
    // Blanks around a number are dropped as well as the carriage return, so " 5 " reads as 5.
    Boot("", "1,1,0,-1\r\n2,1,0, 5 \r\n");
    ASSERT_NE(StageRow(2), nullptr);
    EXPECT_EQ(*StageRow(2), (Row{2, 1, 0, 5}));
    EXPECT_EQ(ErrorCount(), 0);
}

// A damaged line stops the start naming the file, the line and the field, rather than
// surfacing later as a level that cannot be found.
TEST_F(ConfigManagerTest, ADamagedStageLineIsRefusedNamingFileLineAndField) {
    const std::pair<const char*, const char*> cases[] = {
        {"1,1,0,-1\n4,1,abc,10\n", "'config/stage.csv' line 2, field 3 (pass score): 'abc' is not an integer"},
        {"1,1,0,-1\n4,1\n", "'config/stage.csv' line 2: 2 fields, a stage row has 4"},
        {"1,1,0,-1\n4,1,0,10,8\n", "'config/stage.csv' line 2: 5 fields"},
        {"1,1,0,-1\n\n3,1,0,5\n", "'config/stage.csv' line 2: 1 fields"},
        {"1,1,0,-1\n2,1,0,5\n\n", "line 3: 1 fields"},
        {"1,1,0,1e999\n", "line 1, field 4 (gold chance): '1e999' is not an integer"},
        {"1,1,0,99999999999\n", "line 1, field 4 (gold chance): '99999999999' is outside the 32-bit range"},
        {"1,1,-5,10\n", "line 1, field 3 (pass score): is -5, outside 0 to"},
        {"1,1,0,101\n", "line 1, field 4 (gold chance): is 101, outside -1 to 100"},
        {"0,1,0,10\n", "line 1, field 1 (stage number): is 0, outside 1 to"},
        {"1,3,0,10\n", "line 1, field 2 (stage kind): is 3, outside 1 to 2"},
        {"\xEF\xBB\xBF"
         "1,1,0,-1\n",
         "'config/stage.csv' line 1, field 1: the file begins with a byte order mark"},
    };
    for (const auto& [table, error] : cases) {
        SCOPED_TRACE(table);
        // A fresh launch for each table, so that no rows or managers from the previous case answer
        // for this one.
        Relaunch();
        Boot("", table);
        EXPECT_TRUE(HasError(error));
        EXPECT_TRUE(eng::Startup::Failed()) << "the start stops there";
        // Clears the failure before the next case, whose check must see its own failure and not
        // this one.
        eng::Startup::Reset();
    }
}

// ---- the common table's ranges ------------------------------------------------------------------

TEST_F(ConfigManagerTest, ACommonValueOutsideItsRangeIsRefusedNamingFileLineAndField) {
    const std::pair<const char*, const char*> cases[] = {
        {"collect_tree_increase_carriage,-3\n",
         "'config/common.csv' line 1, field 2 ('collect_tree_increase_carriage'): is -3, outside 1 to"},
        {"gold_stage_probability,30\ncollect_tree_increase_carriage,0\n", "line 2, field 2"},
        {"gold_stage_probability,101\n", "('gold_stage_probability'): is 101, outside 0 to 100"},
        {"resurrection_page_rules,-1\n", "('resurrection_page_rules'): is -1, outside 0 to 100"},
        {"guide_animation,-4\n", "('guide_animation'): is -4, outside 0 to 3600"},
        {"\xEF\xBB\xBF"
         "collect_tree_increase_carriage,10\n",
         "line 1, field 1: the file begins with a byte order mark"},
    };
    for (const auto& [table, error] : cases) {
        SCOPED_TRACE(table);
        Relaunch();
        Boot(table);
        EXPECT_TRUE(HasError(error));
        EXPECT_TRUE(eng::Startup::Failed());
        eng::Startup::Reset();
    }
    Relaunch();
    // Ranges belong to known keys only, so -99 passes under an unknown one. The second row uses 1,
    // the lowest value allowed for that key.
    Boot("unknown_key,-99\ncollect_tree_increase_carriage,1\n");
    EXPECT_EQ(ErrorCount(), 0) << "keys the game does not read keep any integer";
}

// ---- scenes ---------------------------------------------------------------------------------

TEST_F(ConfigManagerTest, TheStartSceneReadsTheShippedTables) {
    eng::SceneManager::LoadScene("Start");
    Frames(1);
    ASSERT_TRUE(BattleTable::instanceExists());
    EXPECT_EQ(BattleTable::instance()->mScoreNodeRate, 10);
    EXPECT_EQ(BattleTable::instance()->mResurrectionPageRate, 50);
    EXPECT_FLOAT_EQ(GuiderManager::instance()->GuideTime, 4.0f);
    // Stages 1 to 30 must each have an ordinary row. The gold chance is held to 99 here, one
    // tighter than the reader, which accepts up to 100.
    for (int stage = 1; stage <= 30; ++stage) {
        const Row* row = StageRow(stage);
        ASSERT_NE(row, nullptr) << "stage " << stage;
        ASSERT_GE(row->size(), 4u);
        EXPECT_TRUE((*row)[3] >= -1 && (*row)[3] <= 99) << "stage " << stage;
    }
    EXPECT_LE((*StageRow(1))[3], 0) << "no gold stage before the first stages";
    EXPECT_EQ(ErrorCount(), 0);
    for (const char* file : {"AccountJson.txt", "Battle.txt", "Money.txt", "Settings.txt"})
        EXPECT_TRUE(fs::exists(saveDir + file)) << file;
}

TEST_F(ConfigManagerTest, WithoutTheDataManagerTheStepFailsClearly) {
    // Boot and Data are both left out on purpose, so that no data manager exists when the
    // component starts.
    engine->CreateObject("ConfigManager")->AddComponent<Tovric::ConfigManager>();
    Frames(1);
    EXPECT_TRUE(HasError("ConfigManager needs a DataManager"));
}

TEST_F(ConfigManagerTest, LoaderAddsAPersistentManagerWithoutTables) {
    Data();
    auto* holder = engine->CreateObject("Loader");
    holder->AddComponent<Tovric::ConfigManagerLoader>();
    Frames(1);
    ASSERT_TRUE(Tovric::ConfigManager::instanceExists());
    // The manager is expected on the loader's own object, which then has to be persistent to
    // outlive a scene change.
    EXPECT_EQ(Tovric::ConfigManager::instance()->GetObject(), holder);
    EXPECT_TRUE(holder->IsPersistent());
    EXPECT_EQ(Data().IntData("Battle", "mStageNo"), 1) << "the data groups are prepared";
    EXPECT_EQ(ErrorCount(), 0) << "no tables and no stage table manager needed";
}

TEST_F(ConfigManagerTest, LoaderRemovesItselfWhenAManagerExists) {
    // Boot has already made a manager, so here the loader must give way instead of adding a second
    // one.
    Boot();
    auto* holder = engine->CreateObject("Loader");
    holder->AddComponent<Tovric::ConfigManagerLoader>();
    // The engine frees a destroyed object at the end of the frame: only a handle may look after.
    const eng::Ref<eng::SceneObject> handle(holder);
    Frames(1);
    EXPECT_FALSE(handle) << "the loader's object is gone";
    EXPECT_EQ(engine->FindObjectsOfType<Tovric::ConfigManager>().size(), 1u);
}

}  // namespace
