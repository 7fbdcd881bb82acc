// Which level comes next: the gold roll, the scene mapping, the saved counters, the pass score.
#include "game/stage/BattleTable.h"

#include <climits>
#include <set>

#include "engine/core/Random.h"
#include "game/gameplay/Gold.h"
#include "game/gameplay/Tree.h"
#include "tests/game/stage/StageTest.h"

namespace {

using Tovric::BattleStageType;

// Takes the stage table through its decisions: saved counters go into the Battle group, the table
// picks the kind that is due and the scene that shows it, and the answers are read from its fields
// or back from the save file. Boot creates the table, so it has to run before anything uses the
// table pointer. A level then goes through SetupBattleTable, OnBattleSceneLoaded and NextStage in
// that order, and ClearCurrent lets the next setup choose a new kind.
class BattleTableTest : public test::StageTest {
protected:
    // Every kind the roll gives over many draws from a fresh kind.
    std::set<BattleStageType> RolledKinds() {
        std::set<BattleStageType> kinds;
        // With 300 fixed seeds the result is repeatable, and a chance as low as 30 percent is
        // practically certain to show both kinds.
        for (uint32_t seed = 1; seed <= 300; ++seed) {
            eng::Random::Seed(seed);
            table->mStageType = BattleStageType::NotInitYet;
            kinds.insert(table->GetNeedLoadStageType());
        }
        return kinds;
    }
};

TEST_F(BattleTableTest, GoldRollFollowsTheSavedKindTheStageNumberAndTheRowsChance) {
    // Stages 1 and 5 both have a row with chance 99, so in the first two cases the normal kind can
    // only come from the saved kind or from the stage number, not from the roll.
    Boot("1,1,0,99\n2,1,0,99\n3,1,0,-1\n4,1,0,0\n5,1,0,99\n6,1,0,100\n");
    const auto S = BattleStageType::Stage, G = BattleStageType::Gold;
    struct Case {
        BattleStageType savedKind;
        int savedNo;
        std::set<BattleStageType> kinds;
    } cases[] = {
        {G, 5, {S}},  // a gold stage is never followed by another
        {S, 1, {S}},  // nor is stage 1 ever preceded by one, whatever its row says
        {S, 3, {S}},  // -1: never
        {S, 4, {S}},  // 0: never
        {S, 5, {G}},  // 99: always
        {S, 6, {G}},  // above 99: always
    };
    for (const Case& c : cases) {
        Saved("mStageType", int(c.savedKind));
        Saved("mStageNo", c.savedNo);
        EXPECT_EQ(RolledKinds(), c.kinds) << "saved kind " << int(c.savedKind) << ", stage " << c.savedNo;
    }
    EXPECT_FALSE(eng::Log::Contains("【配置文件数据读取错误】"));
}

TEST_F(BattleTableTest, ChanceOf30GivesBothKinds) {
    Boot("1,1,0,-1\n2,1,0,30\n");
    Saved("mStageNo", 2);
    EXPECT_EQ(RolledKinds(), (std::set{BattleStageType::Stage, BattleStageType::Gold}));
}

TEST_F(BattleTableTest, AMissingRowLogsTheErrorAndLeavesTheKindUnchosen) {
    Boot("1,1,0,-1\n");
    for (int stage : {2, 3}) {
        eng::Log::Clear();
        Saved("mStageNo", stage);
        table->SetupBattleTable();
        EXPECT_EQ(table->mStageType, BattleStageType::NotInitYet) << stage;
        EXPECT_TRUE(eng::Log::Contains("【配置文件数据读取错误】")) << stage;
        // The saved 2 or 3 does not reach the field when setup fails, and the scene name below is
        // the text -1 in place of a scene.
        EXPECT_EQ(table->mStageNo, 1);
        EXPECT_EQ(table->GetNeedLoadSceneName(), "-1");
    }
}

TEST_F(BattleTableTest, NormalStagesPastTheLastSceneReplayTheLaterScenes) {
    Boot("");
    table->mMaxStageNo = 30;
    // The expected scenes fit a cycle of 20 that starts at scene 10: stage 49 gives 10 + (49 - 31)
    // % 20 = 28, and stage 51 is back at 10. Scene 30 itself is not replayed.
    for (auto [stage, scene] : {std::pair{1, 1}, {30, 30}, {31, 10}, {49, 28}, {50, 29}, {51, 10}}) {
        Saved("mStageNo", stage);
        EXPECT_EQ(table->ClampStageNo(BattleStageType::Stage), scene) << "stage " << stage;
    }
}

TEST_F(BattleTableTest, WithTenScenesOrFewerStagesCycleThroughAllOfThem) {
    Boot("");
    // Here the scene is (stage - 1) % max + 1, so stage 25 of 10 scenes gives 24 % 10 + 1 = 5. A
    // cycle that starts after the first ten scenes would have no length here.
    for (auto [max, stage, scene] :
         {std::tuple{3, 3, 3}, {3, 4, 1}, {3, 5, 2}, {3, 7, 1}, {10, 11, 1}, {10, 25, 5}, {1, 9, 1}}) {
        table->mMaxStageNo = max;
        Saved("mStageNo", stage);
        EXPECT_EQ(table->ClampStageNo(BattleStageType::Stage), scene) << max << " scenes, stage " << stage;
    }
    table->mMaxStageNo = 0;
    EXPECT_THROW(table->ClampStageNo(BattleStageType::Stage), std::runtime_error);
}

TEST_F(BattleTableTest, GoldStagesClampToTheLastGoldSceneAndOtherKindsHaveNone) {
    Boot("");
    table->mMaxGoldStageNo = 6;
    for (auto [stage, scene] : {std::pair{1, 1}, {6, 6}, {7, 6}}) {
        Saved("mGoldStageNo", stage);
        EXPECT_EQ(table->ClampStageNo(BattleStageType::Gold), scene) << "gold stage " << stage;
    }
    EXPECT_EQ(table->ClampStageNo(BattleStageType::NotInitYet), -1);
    EXPECT_EQ(table->ClampStageNo(BattleStageType::Diamond), -1);
}

TEST_F(BattleTableTest, FirstRunSetsUpStage1AndSavesWhatWasLoaded) {
    Boot("1,1,0,99\n");
    table->SetupBattleTable();
    EXPECT_EQ(table->mStageType, BattleStageType::Stage);
    EXPECT_EQ(table->mStageNo, 1);
    EXPECT_EQ(table->GetNeedLoadSceneName(), "Stage_1");
    EXPECT_EQ(table->StageNoNeedLoad(), 1);
    table->OnBattleSceneLoaded();
    EXPECT_EQ(table->GetLoadedSceneName(), "Stage_1");
    EXPECT_TRUE(eng::Log::Contains("【已经加载】1"));
    // The kind is stored as the number of its enum value, 1 for Stage and 2 for Gold, so
    // renumbering the enum would change what existing saves mean.
    EXPECT_EQ(OnDisk("mStageType"), "1");
    EXPECT_EQ(OnDisk("mStageNo"), "1");
}

TEST_F(BattleTableTest, TheLoadedLevelKeepsItsNumberPastTheWrapAndThroughTheWin) {
    // The one row is for number 10, because the chance of stage 31 is looked up under the scene it
    // replays. A lookup under 31 would find no row and leave the kind unchosen.
    Boot("10,1,0,-1\n");
    table->mMaxStageNo = 30;
    Saved("mStageNo", 31);
    table->SetupBattleTable();
    table->OnBattleSceneLoaded();
    EXPECT_EQ(table->GetLoadedSceneName(), "Stage_10");
    EXPECT_EQ(table->mLoadedStageNo, 31) << "the player is on level 31, whichever scene it replays";
    table->NextStage();
    EXPECT_EQ(table->mStageNo, 32);
    EXPECT_EQ(table->mLoadedStageNo, 31) << "the won level is still the one loaded";
}

TEST_F(BattleTableTest, WonLastGoldStageSavesItsSuccessorAndReplaysTheLastGoldScene) {
    Boot("1,1,0,-1\n5,1,0,99\n");
    table->mMaxGoldStageNo = 6;
    Saved("mStageNo", 5);
    Saved("mGoldStageNo", 6);
    table->SetupBattleTable();
    ASSERT_EQ(table->mStageType, BattleStageType::Gold);
    EXPECT_EQ(table->GetNeedLoadSceneName(), "Gold_6");
    table->OnBattleSceneLoaded();
    table->NextStage();
    // The counter is saved unclamped as 7; only the mapping to a scene holds it at 6.
    EXPECT_EQ(OnDisk("mGoldStageNo"), "7");
    EXPECT_EQ(OnDisk("mStageNo"), "5") << "the normal counter is not touched by a gold stage";
    EXPECT_EQ(OnDisk("mStageType"), "2");

    // Trying again keeps the kind; moving on sets up the normal stage that was due.
    table->SetupBattleTable();
    EXPECT_EQ(table->GetNeedLoadSceneName(), "Gold_6");
    // The saved kind is Gold by now, so the new choice must be a normal stage although row 5 still
    // says 99.
    table->ClearCurrent();
    table->SetupBattleTable();
    EXPECT_EQ(table->mStageType, BattleStageType::Stage);
    EXPECT_EQ(table->mStageNo, 5);
    EXPECT_EQ(table->GetNeedLoadSceneName(), "Stage_5");
}

TEST_F(BattleTableTest, PassScoreSumsTheActivePickupsOfTheLevelsKind) {
    Boot("");
    for (int score : {1, 3, 5}) engine->CreateObject("tree")->AddComponent<Tovric::Tree>()->score = score;
    engine->CreateObject("gold")->AddComponent<Tovric::Gold>()->score = 7;
    auto* hidden = engine->CreateObject("hidden");
    hidden->AddComponent<Tovric::Tree>()->score = 100;
    hidden->SetActive(false);

    table->mStageType = BattleStageType::Stage;
    table->InitInBattleStage(Tovric::Pickup::ScoreSum<Tovric::Tree>(), Tovric::Pickup::ScoreSum<Tovric::Gold>());
    EXPECT_EQ(table->mPassScore, 9);
    table->mStageType = BattleStageType::Gold;
    table->InitInBattleStage(Tovric::Pickup::ScoreSum<Tovric::Tree>(), Tovric::Pickup::ScoreSum<Tovric::Gold>());
    EXPECT_EQ(table->mPassScore, 7);
    table->mStageType = BattleStageType::NotInitYet;
    table->InitInBattleStage(Tovric::Pickup::ScoreSum<Tovric::Tree>(), Tovric::Pickup::ScoreSum<Tovric::Gold>());
    EXPECT_EQ(table->mPassScore, 7) << "left unchanged for other kinds";
}

TEST_F(BattleTableTest, LevelWithoutPickupsHasPassScore0) {
    Boot("");
    // Starting from 12 shows that the 0 is written by the call and is not just the initial value.
    table->mPassScore = 12;
    table->mStageType = BattleStageType::Stage;
    table->InitInBattleStage(Tovric::Pickup::ScoreSum<Tovric::Tree>(), Tovric::Pickup::ScoreSum<Tovric::Gold>());
    EXPECT_EQ(table->mPassScore, 0);
}

}  // namespace

namespace {

TEST_F(BattleTableTest, TheLastStageNumberStaysTheLastAfterAWin) {
    Boot("1,1,0,-1\n");
    Saved("mStageNo", INT_MAX);
    // A kind that is already chosen is kept by setup, so no roll for this huge stage number is
    // involved.
    table->mStageType = BattleStageType::Stage;
    table->SetupBattleTable();
    ASSERT_EQ(table->mStageNo, INT_MAX);
    table->NextStage();
    EXPECT_EQ(table->mStageNo, INT_MAX);
    EXPECT_EQ(OnDisk("mStageNo"), "2147483647") << "not wrapped to -2147483648";
}

}  // namespace
