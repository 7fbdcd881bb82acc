// The controller in a run: wagons shown as the score grows, the win and its celebration, the
// crash and the continue, and the start of a run from a swipe.
#include "engine/base/Log.h"
#include "engine/input/InputSystem.h"
#include "game/gameplay/SwipeCode.h"
#include "game/gameplay/Tree.h"
#include "tests/game/LogCount.h"
#include "tests/game/gameplay/BattleLevelFixture.h"

namespace {

using Tovric::SwipeCode;

class BattleFlowTest : public test::BattleLevelTest {
protected:
    int ShownWagons() {
        int n = 0;
        for (const auto& w : controller->mTrainWeagons) n += w->mIsActive;
        return n;
    }
};

TEST_F(BattleFlowTest, WagonsShowOnePerRatePointsAndTheTrainOnlyGrows) {
    Frames(1);
    table->mPassScore = 100000;
    battle->isGaming = true;
    struct Step {
        int add;
        int shown;
    };
    // 10 points a wagon; 15 wagons in all.
    for (const Step& s : {Step{9, 0}, Step{1, 1}, Step{15, 2}, Step{1000, 15}}) {
        battle->AddScore(s.add);
        controller->OnCollected();
        EXPECT_EQ(s.shown, ShownWagons()) << "score " << battle->battleResult->score;
    }
    for (int i = 0; i < 15; ++i) EXPECT_EQ(i < 15, WagonCar(i)->mIsActive);
    // A settled result leaves the running score at 0: nothing is hidden by a pickup.
    battle->battleResult->InSettlement();
    controller->OnCollected();
    EXPECT_EQ(15, ShownWagons());
}

TEST_F(BattleFlowTest, APickupAfterTheRunEndedNeitherGrowsTheTrainNorWins) {
    Frames(1);
    table->mPassScore = 10;
    battle->isGaming = false;  // the crash has just settled the run
    battle->AddScore(20);
    controller->OnCollected();
    EXPECT_EQ(0, ShownWagons());
    EXPECT_EQ(1, table->mStageNo);
    EXPECT_TRUE(PlayerTrain().IsActive);
}

TEST_F(BattleFlowTest, PickupsOnTheWayAddTheirScoresAndGrowTheTrain) {
    for (float z : {31.0f, 32.0f, 90.0f}) {
        auto* tree = eng::Instantiate(eng::SceneLoader::Prefab("prefabs/Tree.json")->GetComponent<Tovric::Tree>());
        tree->GetTransform().SetPosition({0, 0, z});
        tree->score = 5;
    }
    battle->isGaming = true;
    RunUntilStopped();
    EXPECT_EQ(15, table->mPassScore);  // counted when the train was built
    EXPECT_EQ(10, battle->battleResult->score);
    EXPECT_EQ(1, ShownWagons());
    EXPECT_TRUE(WagonCar(0)->mAnimator->GetBool("tree"));
    EXPECT_FALSE(battle->IsWin());
}

TEST_F(BattleFlowTest, TheWinSavesTheNextStageAtOnceThenTheCarsCheerOnePerFrame) {
    Frames(1);
    table->mStageNo = 3;
    table->mPassScore = 30;
    battle->isGaming = true;
    battle->AddScore(29);
    controller->OnCollected();
    ASSERT_EQ(2, ShownWagons());
    battle->AddScore(1);
    controller->OnCollected();

    EXPECT_FALSE(PlayerTrain().IsActive);
    EXPECT_EQ(4, table->mStageNo);
    EXPECT_EQ(4, Tovric::DataManager::Require().IntData("Battle", "mStageNo"));
    // The winning point's wagon still shows; the row that cheers was fixed at the win.
    EXPECT_EQ(3, ShownWagons());
    // A pickup met in the same frame still counts as a win; the stage advances once.
    controller->OnCollected();
    EXPECT_EQ(4, table->mStageNo);
    // This fixture has no result panels; a kind without one lets the run end opening none.
    table->mStageType = Tovric::BattleStageType::NotInitYet;

    // 0.1 s, then the head; then a frame for each wagon shown at the win, then one more
    // frame for the next (hidden) wagon that ended the row, then the result.
    auto headCheered = [this] {
        return Head()->mAnimator->IsTriggerSet("win") || Head()->mAnimator->CurrentStateName() == "win";
    };
    Frames(5);
    EXPECT_FALSE(headCheered());
    Frames(1);
    EXPECT_TRUE(headCheered());
    EXPECT_EQ(0, test::LogCount("OnWin:"));
    Frames(1);
    EXPECT_EQ(1, test::LogCount("OnWin:0"));
    EXPECT_EQ(1, test::LogCount("OnWin:"));
    Frames(1);
    EXPECT_EQ(1, test::LogCount("OnWin:1"));
    EXPECT_EQ(2, test::LogCount("OnWin:"));
    EXPECT_FALSE(battle->battleResult->winAnimationFinish);
    Frames(1);
    EXPECT_TRUE(battle->battleResult->winAnimationFinish);
    EXPECT_TRUE(eng::Log::Contains("【游戏胜利】"));
    EXPECT_EQ(2, test::LogCount("OnWin:"));
}

TEST_F(BattleFlowTest, AfterACrashAndAContinueTheNextSwipeRestartsTheTrainWhereItStopped) {
    RunUntilStopped();
    battle->isGaming = true;
    controller->TryToTrun(SwipeCode::Right);
    Frames(30);  // well past the junction, on branch 3
    Follower& head = HeadFollower();
    ASSERT_EQ(3, head._BranchKey);

    // The crash and the rewarded continue, as the result panel leaves them.
    controller->StopTrain();
    battle->mIsGameOver = true;
    controller->ContinueGame();
    const float stoppedAt = head.Progress;

    // A swipe that would have matched a branch of the last junction (left, key 2) only
    // restarts the train in place.
    controller->TryToTrun(SwipeCode::Left);
    EXPECT_TRUE(PlayerTrain().IsActive);
    EXPECT_FALSE(battle->mIsGameOver);
    EXPECT_EQ(3, head._BranchKey);
    EXPECT_EQ(stoppedAt, head.Progress);
    Frames(1);
    EXPECT_GT(head.Progress, stoppedAt);
    for (const Follower& f : PlayerTrain().Wagons) EXPECT_NE(2, f._BranchKey);
}

TEST_F(BattleFlowTest, ACrashWhileWaitingAtTheJunctionIsContinuedOnlyByASwipeThatMatches) {
    RunUntilStopped();
    battle->isGaming = true;
    battle->mIsGameOver = true;
    controller->ContinueGame();
    controller->TryToTrun(SwipeCode::Down);  // no branch leads back
    EXPECT_FALSE(PlayerTrain().IsActive);
    EXPECT_TRUE(battle->mIsGameOver);
    controller->TryToTrun(SwipeCode::Left);
    EXPECT_TRUE(PlayerTrain().IsActive);
    EXPECT_EQ(2, HeadFollower()._BranchKey);
    EXPECT_FALSE(battle->mIsGameOver);
}

TEST_F(BattleFlowTest, ASwipeBeforeTheRunPressesStartAndSteersButAKeyDoesNeither) {
    RunUntilStopped();
    eng::InputSystem::Current().Push(eng::InputEvent::KeyDown(eng::Key::D));
    Frames(1);
    EXPECT_EQ(0, startClicks);
    EXPECT_FALSE(PlayerTrain().IsActive);

    controller->TryToTrunRight();
    EXPECT_EQ(1, startClicks);
    EXPECT_TRUE(PlayerTrain().IsActive);
    EXPECT_EQ(3, HeadFollower()._BranchKey);

    controller->TryToTrunUp();  // the run is on: no second press, and nothing to steer
    EXPECT_EQ(1, startClicks);
    EXPECT_EQ(3, HeadFollower()._BranchKey);
}

}  // namespace
