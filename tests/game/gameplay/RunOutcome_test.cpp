// How a run ends when things happen together: a swipe over a result panel, the last pickup met
// in the pass that crashed, the head meeting two wagons at once.
#include "engine/input/InputSystem.h"
#include "engine/input/InputTimeline.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/TrainNodeHead.h"
#include "game/gameplay/TrainNodeWeagon.h"
#include "tests/game/BootedGame.h"
#include "tests/game/LogCount.h"

namespace {

// Each test calls Boot itself before using the helpers, since the controller is reached through a
// static pointer that is not checked.
class RunOutcomeTest : public test::BootedGame {
protected:
    void Boot() {
        BootedGame::Boot();
        HoldLevel();
        Table().mResurrectionPageRate = 99;
    }
    Tovric::PlayerController& Controller() { return *Tovric::PlayerController::mInstance; }
    ::Train& PlayerTrain() { return Controller().PlayerTrain(); }
    eng::Collider* HeadCollider() {
        return Controller().mTrainHead->GetObject()->GetComponentInChildren<eng::Collider>();
    }
    // The head runs into wagon `index` (shown for it), as the trigger pass reports it.
    void HitWagon(int index) {
        // The wagon is shown first because a hidden one does not crash the train, and for the same
        // reason the index has to be 11 or more. The trigger is called directly and no frame runs,
        // so hits made one after the other count as one pass.
        Tovric::TrainNodeWeagon* w = Controller().mTrainWeagons.at(index).Get();
        w->ShowWeagon();
        w->OnTriggerEnter(HeadCollider());
    }
    void SwipeUp() {
        auto t = std::make_shared<eng::InputTimeline>();
        t->SwipeFromCentre(1, {0, 1});
        eng::InputSystem::Current().AddBackend(t);
        // Adding the timeline only queues the swipe; these frames play it out, so callers can
        // check its result at once.
        Frames(12);
    }
};

TEST_F(RunOutcomeTest, ASwipeOnTheFailPanelLeavesTheTrainStoppedAndThePanelOpen) {
    Boot();
    Ui().homePanel->startBtn->OnClick().Invoke();
    HitWagon(11);
    ASSERT_TRUE(Shown(Ui().failPanel));
    // The start button has already logged a start, so the count is compared with this value and
    // not with zero.
    const int starts = test::LogCount("start");
    SwipeUp();
    EXPECT_FALSE(PlayerTrain().IsActive);
    EXPECT_TRUE(Battle().mIsGameOver);
    EXPECT_FALSE(Battle().isGaming);
    EXPECT_TRUE(Shown(Ui().failPanel));
    EXPECT_TRUE(Ui().failPanel->WaitingForClick());
    EXPECT_EQ(test::LogCount("start"), starts) << "no new run was reported";
}

TEST_F(RunOutcomeTest, ASwipeOnTheWinPanelStartsNoRunButOneOverTheLevelAtHomeDoes) {
    Boot();
    Ui().homePanel->startBtn->OnClick().Invoke();
    Battle().WinAnimationFinish();
    ASSERT_TRUE(Shown(Ui().stageWinPanel));
    SwipeUp();
    EXPECT_FALSE(Battle().isGaming);
    EXPECT_TRUE(Shown(Ui().stageWinPanel));

    // This brings the start button back without pressing it, so the swipe alone has to start the
    // run.
    Ui().stageWinPanel->Close();
    Ui().OnBattleReady();
    ASSERT_TRUE(Shown(Ui().homePanel->startBtn));
    SwipeUp();
    EXPECT_TRUE(Battle().isGaming) << "home mode: a swipe over the level starts the run";
}

TEST_F(RunOutcomeTest, TheLastPickupMetInTheCrashingPassStillWinsAfterAContinue) {
    Boot();
    Table().mPassScore = 30;
    Ui().homePanel->startBtn->OnClick().Invoke();
    Battle().AddScore(25);
    // 25 is short of the 30 needed, so this collection does not win and the run is still on when
    // the wagon is met.
    Controller().OnCollected();
    // One pass: the head meets its wagon, then the last tree.
    HitWagon(11);
    // The score reaches 25 + 5 = 30 after the crash has ended the run. The points count, but the
    // fail panel stays and the win has to wait.
    Battle().AddScore(5);
    Controller().OnCollected();
    ASSERT_TRUE(Shown(Ui().failPanel));
    EXPECT_EQ(Battle().GetCurrentScore(), 30);
    const int stage = Table().mStageNo;

    Ui().failPanel->OnContinueVideoSuccess();
    // Continuing leaves the train stopped until the player steers, so the swipe sets it going and
    // lets the win that was held back come through.
    SwipeUp();
    EXPECT_EQ(Table().mStageNo, stage + 1) << "the continued run is won as it goes on";
    // The stage number moves on before the panel is checked; this second gives the win panel time
    // to open.
    Seconds(1);
    EXPECT_TRUE(Shown(Ui().stageWinPanel));
    EXPECT_FALSE(Shown(Ui().failPanel));
}

TEST_F(RunOutcomeTest, TheHeadMeetingTwoWagonsInOnePassFailsOnceAndKeepsTheScore) {
    Boot();
    Ui().homePanel->startBtn->OnClick().Invoke();
    Battle().AddScore(120);
    HitWagon(11);
    // The run is already over when this second hit arrives, so it must add no failure line and
    // leave the recorded 120 as it was.
    HitWagon(12);
    EXPECT_EQ(test::LogCount("失败"), 1);
    EXPECT_EQ(Battle().battleResult->ResultScore, 120) << "the second crash did not settle the record again";
    EXPECT_TRUE(Shown(Ui().failPanel));
    EXPECT_TRUE(Ui().failPanel->WaitingForClick());
}

}  // namespace
