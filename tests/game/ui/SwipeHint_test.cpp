// The hand that shows the first swipe: only on the first level, only at its first junction,
// only until the player steers.
#include "game/ui/SwipeHint.h"

#include "game/gameplay/PlayerTrainDelegete.h"
#include "tests/game/BootedGame.h"

namespace {

class SwipeHintTest : public test::BootedGame {
protected:
    Tovric::SwipeHint& Hint() { return *engine->FindObjectOfType<Tovric::SwipeHint>(); }
    bool UntilWaiting() {
        for (int i = 0; i < 1200 && !Tovric::PlayerTrainDelegete::Require().IsWaitingAtJunction(); ++i) Frames(1);
        return Tovric::PlayerTrainDelegete::Require().IsWaitingAtJunction();
    }
};

TEST_F(SwipeHintTest, AHandSwipesAtTheFirstLevelsFirstJunctionUntilThePlayerSteers) {
    Boot();
    ASSERT_EQ(Table().mStageNo, 1);
    EXPECT_FALSE(Hint().Showing()) << "not on the home screen";
    Ui().homePanel->startBtn->OnClick().Invoke();
    ASSERT_TRUE(UntilWaiting());
    Frames(2);
    ASSERT_TRUE(Hint().Showing());
    const glm::vec3 a = Hint().mHand->GetTransform().Position();
    Frames(20);
    EXPECT_NE(Hint().mHand->GetTransform().Position(), a) << "the hand moves as a swipe";

    // Whichever way the player steers, the lesson is over for this level.
    for (auto turn : {&Tovric::PlayerController::TryToTrunLeft, &Tovric::PlayerController::TryToTrunRight,
                      &Tovric::PlayerController::TryToTrunUp, &Tovric::PlayerController::TryToTrunDown})
        if (Tovric::PlayerTrainDelegete::Require().IsWaitingAtJunction())
            (Tovric::PlayerController::mInstance.Get()->*turn)();
    Frames(2);
    EXPECT_FALSE(Hint().Showing());
    if (UntilWaiting()) {
        Frames(2);
        EXPECT_FALSE(Hint().Showing()) << "not at the next junction";
    }
}

TEST_F(SwipeHintTest, WhenTheIdleHintOpensTheHandStepsAsideForIt) {
    Boot();
    Ui().homePanel->startBtn->OnClick().Invoke();
    ASSERT_TRUE(UntilWaiting());
    Frames(2);
    ASSERT_TRUE(Hint().Showing());
    // The idle hint keeps its own timing; never are both on the screen.
    int together = 0;
    for (int frame = 0; frame < 600 && !Shown(Ui().guiderPanel); ++frame) {
        Frames(1);
        together += Hint().Showing() && Shown(Ui().guiderPanel);
    }
    ASSERT_TRUE(Shown(Ui().guiderPanel));
    Frames(30);
    together += Hint().Showing();
    EXPECT_EQ(together, 0);

    // Steering closes the idle hint; the lesson is over, the hand does not come back.
    Tovric::PlayerController::mInstance.Get()->TryToTrunLeft();
    Frames(2);
    EXPECT_FALSE(Shown(Ui().guiderPanel));
    EXPECT_FALSE(Hint().Showing());
    if (UntilWaiting()) {
        Frames(2);
        EXPECT_FALSE(Hint().Showing());
    }
}

TEST_F(SwipeHintTest, NoHandOnLaterLevels) {
    Boot();
    Table().mStageNo = 2;
    Ui().homePanel->startBtn->OnClick().Invoke();
    ASSERT_TRUE(UntilWaiting());
    Frames(2);
    EXPECT_FALSE(Hint().Showing());
}

}  // namespace
