// The run's score model, its start, and how a result picks its panel.
#include "game/stage/BattleManager.h"

#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"
#include "game/audio/AudioManager.h"
#include "game/gameplay/GuiderManager.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/PlayerTrainDelegete.h"
#include "game/gameplay/TrainNode.h"
#include "game/gameplay/TrainNodeHead.h"
#include "game/shell/EventManager.h"
#include "game/shell/RunEvents.h"
#include "game/track/Veltra.h"
#include "tests/game/BootedGame.h"
#include "tests/game/stage/StageTest.h"

namespace {

using Tovric::BattleManager;
using Tovric::BattleResultType;
using Tovric::BattleStageType;

// Tests the score rules on a battle manager created by hand, with the table's values set directly
// by each case.
class ScoreModelTest : public test::StageTest {
protected:
    // The base set-up and the boot come first, since the manager is added to the engine they
    // prepare.
    void SetUp() override {
        StageTest::SetUp();
        Boot("");
        battle = engine->CreateObject("BattleManager")->AddComponent<BattleManager>();
    }
    BattleManager* battle = nullptr;
};

TEST_F(ScoreModelTest, OneWagonPerRateOfTheRunningScoreOnly) {
    // The count is the score divided by the rate, rounded down. With one wagon per 10 points, 19
    // still gives 1 and 25 gives 2.
    for (auto [score, wagons] : {std::pair{0, 0}, {9, 0}, {10, 1}, {19, 1}, {25, 2}}) {
        battle->battleResult->score = score;
        EXPECT_EQ(battle->GetTrainBodyCount(), wagons) << score;
    }
    // A zero rate has no meaningful quotient, so it is reported as an exception rather than a
    // count.
    table->mScoreNodeRate = 0;
    EXPECT_THROW(battle->GetTrainBodyCount(), std::runtime_error);
}

TEST_F(ScoreModelTest, RateAndWinCountBothScoresAgainstThePassScore) {
    table->mPassScore = 40;
    battle->AddScore(30);
    EXPECT_FLOAT_EQ(battle->GetCurrentRate(), 0.75f);
    EXPECT_FALSE(battle->IsWin());
    EXPECT_TRUE(eng::Log::Contains("加分：30，加分后：30"));
    // The rate is not capped at 1: 30 + 20 = 50 points against 40 give 1.25.
    battle->AddScore(20);  // gold pieces in a normal stage score on top
    EXPECT_FLOAT_EQ(battle->GetCurrentRate(), 1.25f);
    EXPECT_TRUE(battle->IsWin());

    table->mPassScore = 0;
    // Clears the 50 points gathered above. With a pass score of 0 the rate is then defined as 0
    // instead of a division by zero, and the win check holds because 0 reaches 0.
    battle->Restart();
    EXPECT_EQ(battle->GetCurrentRate(), 0.0f);
    EXPECT_TRUE(battle->IsWin()) << "a level with nothing to collect is won at the first check";
}

TEST_F(ScoreModelTest, AContinueKeepsTheSettledScoreAndStartsTheWagonsAgain) {
    battle->battleResult->score = 37;
    // Settling moves the 37 points into ResultScore and sets the running score to 0. The 10 points
    // added next make a total of 47, but wagons count only the running 10, hence one and not four.
    battle->battleResult->InSettlement();
    battle->AddScore(10);
    EXPECT_EQ(battle->GetCurrentScore(), 47);
    EXPECT_EQ(battle->GetTrainBodyCount(), 1);
    // A second result replaces the settled score with the points since the continue.
    battle->battleResult->InSettlement();
    // The earlier 37 is overwritten, not added to, so a total across continues can't be read from
    // ResultScore after the second settlement.
    EXPECT_EQ(battle->battleResult->ResultScore, 10);
    EXPECT_EQ(battle->battleResult->score, 0);
}

// Runs the battle manager inside the whole booted game, so its effects on the panels, the train
// and the sounds can be checked.
class BattleFlowTest : public test::BootedGame {};

TEST_F(BattleFlowTest, ResultOpensThePanelOfItsResultAndStageKind) {
    Boot();
    struct Case {
        BattleResultType result;
        BattleStageType kind;
        Tovric::BattleResultPanel* panel;
    } cases[] = {
        {BattleResultType::Fail, BattleStageType::Stage, Ui().failPanel.Get()},
        {BattleResultType::Fail, BattleStageType::Gold, Ui().failPanel.Get()},
        {BattleResultType::Win, BattleStageType::Stage, Ui().stageWinPanel.Get()},
        {BattleResultType::Win, BattleStageType::Gold, Ui().goldWinPanel.Get()},
        {BattleResultType::Win, BattleStageType::NotInitYet, nullptr},
    };
    // A failure opens the same panel for both stage kinds, while a win depends on the kind. A win
    // with the kind not yet set opens none, so all three panels must stay hidden.
    for (const Case& c : cases) {
        // Closing the panels and restarting the run keeps one case from leaking into the next: a
        // panel left open would break the checks for the others.
        Ui().Close();
        Battle().Restart();
        Table().mStageType = c.kind;
        Battle().isGaming = true;
        Battle().battleResult->score = 7;
        Battle().OnGetResult(c.result);
        EXPECT_FALSE(Battle().isGaming);
        // OnGetResult settles the record itself, so the 7 points have moved by the time it
        // returns.
        EXPECT_EQ(Battle().battleResult->ResultScore, 7);
        EXPECT_EQ(Battle().battleResult->score, 0);
        for (auto* panel : {Ui().failPanel.Get(), Ui().stageWinPanel.Get(), Ui().goldWinPanel.Get()})
            EXPECT_EQ(Shown(panel), panel == c.panel)
                << int(c.result) << "/" << int(c.kind) << " " << panel->GetObject()->Name();
        if (c.panel) {
            // The panel must refer to the battle's own record, so it shows the settled score of
            // this run.
            EXPECT_EQ(c.panel->result, Battle().battleResult);
        }
    }
}

TEST_F(BattleFlowTest, StartSwitchesToPlayAndInstallsTheStopSoundOnce) {
    Boot();
    auto& steering = Tovric::PlayerTrainDelegete::Require();
    // Must be empty before the start, or the check after the click would not prove that the start
    // installed it.
    ASSERT_FALSE(steering.OnStopAtPos);
    Ui().homePanel->startBtn->OnClick().Invoke();
    EXPECT_TRUE(Battle().isGaming);
    EXPECT_FALSE(Shown(Ui().homePanel->startBtn));
    EXPECT_TRUE(Tovric::GuiderManager::Require().needListen);
    ASSERT_TRUE(steering.OnStopAtPos);

    // The stop sound plays at the head.
    steering.OnStopAtPos();
    const glm::vec3 head = Tovric::PlayerController::mInstance->mTrainHead->GetTransform().Position();
    bool played = false;
    // One source must meet all three conditions: in use, holding this clip, and placed at the
    // head. No frame runs between the call and this check, so the positions can be compared
    // exactly.
    for (const auto& source : Tovric::AudioManager::Require().mAudioList)
        played |= source->mIsInUse && source->mAudioSource->Clip().Path() == "audio/train_stop.wav" &&
                  source->GetTransform().Position() == head;
    EXPECT_TRUE(played);

    // A handler already in place stays.
    int mine = 0;
    steering.OnStopAtPos = [&] { ++mine; };
    // A start fills the stop handler only when it is empty. Calling it afterwards raises the
    // counter to 1, which shows that the test's handler was not replaced.
    Battle().OnBattleStart();
    steering.OnStopAtPos();
    EXPECT_EQ(mine, 1);
}

TEST_F(BattleFlowTest, FailStopsTheTrainAndWinReportsTheCelebrationDone) {
    Boot();
    Battle().OnBattleStart();
    Battle().Fail();
    EXPECT_TRUE(Battle().mIsGameOver);
    EXPECT_TRUE(Logged("失败"));
    // The first train in the track data is the one the crash has to stop.
    EXPECT_FALSE(engine->FindObjectOfType<Veltra>()->VeltraData.Trains[0].IsActive);
    EXPECT_TRUE(Shown(Ui().failPanel));

    // A new start after the failure puts the run back in play, so the win that follows shows its
    // own panel and the fail panel is gone.
    Battle().OnBattleStart();
    Battle().WinAnimationFinish();
    EXPECT_TRUE(Battle().battleResult->winAnimationFinish);
    EXPECT_TRUE(Logged("【游戏胜利】"));
    EXPECT_TRUE(Shown(Ui().stageWinPanel));
    EXPECT_FALSE(Shown(Ui().failPanel));
}

// The battle manager announces its moments where it used to call the screens and the
// controller by name: the order of what happens at each stays as it was. A probe that starts
// listening after the game's own listeners sees the state they left.
TEST_F(BattleFlowTest, EachMomentIsAnnouncedWithTheRunStateSetAndItsReactionsInTheFormerOrder) {
    Boot();
    HoldLevel();
    using Tovric::EventManager;
    std::vector<std::string> seen;
    auto* probe = engine->CreateObject("probe")->AddComponent<Tovric::EventManager>();
    // Looks the train up again on each call, so a listener sees its state at that moment and not
    // at registration.
    auto train = [&] { return engine->FindObjectOfType<Veltra>()->VeltraData.Trains[0].IsActive; };
    EventManager::Listen<Tovric::RunStarted>(probe, [&](const Tovric::RunStarted& e) {
        seen.push_back("started " + std::to_string(e.stageNo));
        EXPECT_TRUE(Battle().isGaming);
        EXPECT_EQ(e.stageNo, Table().mStageNo);
        EXPECT_FALSE(Shown(Ui().homePanel->startBtn)) << "the home screen went to play mode";
        EXPECT_TRUE(Tovric::GuiderManager::Require().needListen);
        EXPECT_TRUE(Tovric::PlayerTrainDelegete::Require().OnStopAtPos);
    });
    EventManager::Listen<Tovric::RunCrashed>(probe, [&](const Tovric::RunCrashed&) {
        seen.push_back("crashed");
        EXPECT_TRUE(Battle().mIsGameOver);
        EXPECT_TRUE(Logged("失败")) << "the crash is logged before anyone reacts";
        EXPECT_FALSE(train()) << "the controller stopped the train";
        EXPECT_TRUE(Battle().isGaming) << "the result comes after the crash's reactions";
        EXPECT_FALSE(Shown(Ui().failPanel));
    });
    // Runs for both outcomes and picks the expected panel by the flag. By now the run has ended,
    // the score is settled, the hint is off and the panel is open with its record set.
    EventManager::Listen<Tovric::RunResultReached>(probe, [&](const Tovric::RunResultReached& e) {
        seen.push_back(e.won ? "won" : "lost");
        EXPECT_FALSE(Battle().isGaming);
        EXPECT_EQ(Battle().battleResult->score, 0) << "the record is settled first";
        EXPECT_FALSE(Tovric::GuiderManager::Require().needListen) << "the hint stopped watching";
        EXPECT_TRUE(Shown(e.won ? Ui().stageWinPanel : Ui().failPanel));
        EXPECT_EQ((e.won ? Ui().stageWinPanel : Ui().failPanel)->result, Battle().battleResult);
    });

    // The train is set going first, so that finding it stopped in the crash listener is the result
    // of the crash.
    Tovric::PlayerController::mInstance->StartTrain();
    Battle().OnBattleStart();
    Battle().AddScore(5);
    Battle().Fail();
    EXPECT_FALSE(Logged("【游戏胜利】"));
    Battle().OnBattleStart();
    Battle().WinAnimationFinish();
    EXPECT_EQ(seen, (std::vector<std::string>{"started " + std::to_string(Table().mStageNo), "crashed", "lost",
                                              "started " + std::to_string(Table().mStageNo), "won"}));
    // The failure settled the 5 points of the first run. Nothing was scored after the second
    // start, so the win settles 0 over that 5.
    EXPECT_EQ(Battle().battleResult->ResultScore, 0) << "the win settled the points since the second start";
}

}  // namespace

namespace {

using Tovric::TrainNode;

// The scene links head 1 to car 2 to tail 4 through nextNode. The car starts inactive, and its
// Animator sits on the child object 3, so the car has to find it below itself.
TEST_F(ScoreModelTest, ALinkedHeadRegistersItsTrainAndShowsTheCarsTheScoreAllows) {
    UseTempAssets();
    WriteAsset("scenes/Chain.json", R"({"objects": [
        {"id": 1, "name": "Head", "components": [{"type": "TrainNode", "fields": {"NodeType": 0, "nextNode": {"ref": 2}}}]},
        {"id": 2, "name": "Car", "active": false, "components": [{"type": "TrainNode", "fields": {"nextNode": {"ref": 4}}}]},
        {"id": 3, "name": "Look", "parent": 2, "components": [{"type": "Animator"}]},
        {"id": 4, "name": "Tail", "components": [{"type": "TrainNode", "fields": {"NodeType": 2}}]},
        {"id": 5, "name": "Tree A", "components": [{"type": "Tree", "fields": {"score": 4}}]},
        {"id": 6, "name": "Tree B", "components": [{"type": "Tree", "fields": {"score": 6}}]}]})");
    // The stage kind, the game-over flag and the score are set before the load, because the head
    // registers its train while the scene is loading.
    table->mStageType = BattleStageType::Stage;
    // Set to true on purpose, so that the false expected after the load shows that registering the
    // train cleared it.
    battle->mIsGameOver = true;
    battle->battleResult->score = 10;  // one car
    eng::SceneManager::LoadScene("Chain", eng::LoadSceneMode::Additive);

    auto* head = engine->Find("Head")->GetComponent<TrainNode>();
    auto* car = engine->Find("Car")->GetComponent<TrainNode>();
    auto* tail = engine->Find("Tail")->GetComponent<TrainNode>();
    // The pass score is the sum of the two trees, 4 + 6.
    EXPECT_EQ(table->mPassScore, 10);
    EXPECT_FALSE(battle->mIsGameOver);
    EXPECT_TRUE(car->GetObject()->ActiveSelf());
    ASSERT_TRUE(car->mAnimator);
    EXPECT_TRUE(car->mAnimator->IsTriggerSet("show"));
    // The next car waits for the one shown a second before it.
    Frames(30);
    // One car is allowed and the chain has two nodes behind the head, so the tail must go. It is
    // still active after 30 frames, about half a second, and is hidden by frame 70, once the
    // one-second wait is over.
    EXPECT_TRUE(tail->GetObject()->ActiveSelf());
    Frames(40);
    EXPECT_FALSE(tail->GetObject()->ActiveSelf());

    // The index counts links from the head, which is 0 itself. Null gives -1, so a caller must
    // check for that before using the result as a position.
    EXPECT_EQ(head->GetTrainNodeIndex(nullptr), -1);
    EXPECT_EQ(head->GetTrainNodeIndex(head), 0);
    EXPECT_EQ(head->GetTrainNodeIndex(car), 1);
    EXPECT_EQ(head->GetTrainNodeIndex(tail), 2);
}

}  // namespace
