// The fail panel's countdown: while its animator's countdown state plays the ring empties, and
// when the state has played through with the panel still waiting, the continue offer is
// declined for the player, once, and the retry offer shows.
#include "engine/input/InputSystem.h"
#include "engine/input/InputTimeline.h"
#include "engine/physics/Collider.h"
#include "game/behaviours/FailedAnimatorStatus.h"
#include "game/gameplay/TrainNodeHead.h"
#include "game/gameplay/TrainNodeWeagon.h"
#include "game/ui/CountdownRing.h"
#include "tests/game/BootedGame.h"
#include "tests/game/LogCount.h"

namespace {

class FailCountdownTest : public test::BootedGame {
protected:
    // A real crash: the run starts from the start button, the train grows to full length and
    // the head runs into its twelfth wagon.
    void Crash() {
        Boot();
        Table().mResurrectionPageRate = 99;  // the continue offer always stands
        Ui().homePanel->startBtn->OnClick().Invoke();
        Tovric::PlayerController& controller = *Tovric::PlayerController::mInstance;
        Tovric::TrainNodeWeagon* wagon = controller.mTrainWeagons.at(11).Get();
        wagon->ShowWeagon();
        wagon->OnTriggerEnter(controller.mTrainHead->GetObject()->GetComponentInChildren<eng::Collider>());
        ASSERT_TRUE(Shown(Ui().failPanel)) << "the crash opened the fail panel";
    }
    Tovric::BattleResultPanel& Fail() { return *Ui().failPanel; }
    // The ring is among the countdown visuals that hide once the offer is gone.
    Tovric::CountdownRing& Ring() { return *Fail().GetObject()->GetComponentInChildren<Tovric::CountdownRing>(true); }
    float RingFill() { return Ring().GetComponent<eng::Image>()->FillAmount(); }
    // What the middle of the ring shows: the seconds left, "icon", or "" for nothing.
    std::string Middle() {
        if (Shown(Ring().mSecondsText)) return Ring().mSecondsText->GetText();
        return Shown(Ring().mIcon) ? "icon" : "";
    }
};

TEST_F(FailCountdownTest, WithNoTapTheOfferRunsOutOnceWhenTheCountdownHasPlayedThrough) {
    Crash();
    Frames(1);
    EXPECT_EQ(Middle(), "5") << "the whole offer's seconds from the start";
    Seconds(0.35f + 2.5f);
    EXPECT_EQ(Middle(), "3") << "2.5 s left";
    EXPECT_TRUE(Fail().WaitingForClick());
    EXPECT_TRUE(Shown(Fail().btnContinue));
    EXPECT_TRUE(Logged("【OnStateEnter】"));
    EXPECT_TRUE(Logged("【OnStateUpdate】0.4")) << "the state's normalised time is logged";
    EXPECT_NEAR(RingFill(), 0.5f, 0.03f) << "half the countdown gone";

    Seconds(2.6f);
    EXPECT_FALSE(Fail().WaitingForClick());
    EXPECT_TRUE(Shown(Fail().btnTryAgain)) << "the retry offer shows";
    EXPECT_FALSE(Shown(Fail().btnContinue));
    EXPECT_FALSE(Shown(Fail().btnNotContinue));
    EXPECT_TRUE(Shown(Ui().failPanel));
    EXPECT_TRUE(Logged("【OnStateExit】"));
    EXPECT_EQ(test::LogCount("【OnStateUpdate】1."), 1) << "declined exactly once, when the state reached its end";
    EXPECT_LT(RingFill(), 0.01f);
    for (const auto& go : Fail().failWaitingGos)
        EXPECT_FALSE(go->ActiveInHierarchy()) << go->Name() << ": the countdown visuals go";

    Seconds(6);
    EXPECT_EQ(test::LogCount("【OnStateUpdate】1."), 1);
    EXPECT_TRUE(Shown(Fail().btnTryAgain));
}

TEST_F(FailCountdownTest, AfterTappingContinueTheCountdownNoLongerDeclines) {
    Crash();
    Seconds(1);
    Fail().OnClickContinue();  // no ad network here: the video fails at once
    Seconds(5.5f);
    EXPECT_EQ(test::LogCount("【OnStateUpdate】1."), 0);
    EXPECT_FALSE(Shown(Fail().btnTryAgain)) << "the player still chooses";
    EXPECT_TRUE(Shown(Fail().btnContinue));
    EXPECT_EQ(Middle(), "icon") << "no time left to count down";
}

TEST_F(FailCountdownTest, TheNextCrashStartsAFreshCountdownWithAFullRing) {
    Crash();
    Seconds(6);
    ASSERT_TRUE(Shown(Fail().btnTryAgain));
    auto* status = Fail().animator->GetBehaviour<Tovric::FailedAnimatorStatus>();
    ASSERT_NE(status, nullptr);
    EXPECT_FALSE(status->recording);

    Fail().Close();
    Battle().OnBattleStart();
    Battle().mIsGameOver = false;
    Battle().Fail();
    Frames(1);
    EXPECT_FLOAT_EQ(RingFill(), 1);
    EXPECT_EQ(Middle(), "5");
    Seconds(5.5f);
    EXPECT_EQ(test::LogCount("【OnStateUpdate】1."), 2);
}

}  // namespace
