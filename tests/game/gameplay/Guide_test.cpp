/*
 * Steps frames of chosen lengths and reads the overlay's active flag to see when the idle hint
 * opens and closes. StartRun sets both isGaming and needListen; with needListen alone,
 * noOperateTime stays at 0. A swipe or OperateActing during the run puts the hint away.
 */
#include "game/gameplay/GuiderManager.h"

#include "tests/game/gameplay/BattleLevelFixture.h"

namespace {

class GuideTest : public test::BattleLevelTest {
protected:
    void StartRun() {
        battle->isGaming = true;
        guide->needListen = true;
    }
    static constexpr float kStep = 0.25f;  // exact in binary, so the idle time sums exactly
};

TEST_F(GuideTest, TheHintOpensAtTheFirstFrameAtOrPastTheGuideTime) {
    guide->GuideTime = 4;
    StartRun();
    Frames(15, kStep);  // 3.75 s
    EXPECT_FALSE(HintShown());
    Frames(1, kStep);  // 4 s
    EXPECT_TRUE(HintShown());
    Frames(4, kStep);
    EXPECT_TRUE(HintShown());
}

TEST_F(GuideTest, ASwipeJustBeforeTheGuideTimeKeepsTheHintAwayForTheRun) {
    guide->GuideTime = 4;
    StartRun();
    // 39 steps of 0.1 s make about 3.9 s, one step short of the guide time; the 10 s after the
    // swipe would pass it twice over.
    Frames(39, 0.1f);
    ASSERT_LT(guide->noOperateTime, 4.0f);
    controller->TryToTrunUp();
    EXPECT_EQ(0.0f, guide->noOperateTime);
    Frames(100, 0.1f);
    EXPECT_FALSE(HintShown());
}

TEST_F(GuideTest, WithAGuideTimeOfZeroTheHintOpensInTheFirstFrameOfTheRun) {
    guide->GuideTime = 0;
    Frames(3);
    EXPECT_FALSE(HintShown());
    StartRun();
    Frames(1);
    EXPECT_TRUE(HintShown());
}

TEST_F(GuideTest, TheHintNeverOpensWhileNoRunIsInPlay) {
    guide->GuideTime = 1;
    guide->needListen = true;
    Frames(10, 0.5f);
    EXPECT_FALSE(HintShown());
    EXPECT_EQ(0.0f, guide->noOperateTime);
}

TEST_F(GuideTest, ActingClosesAnOpenHint) {
    guide->GuideTime = 1;
    StartRun();
    Frames(5, kStep);
    ASSERT_TRUE(HintShown());
    guide->OperateActing();
    EXPECT_FALSE(HintShown());
    EXPECT_FALSE(guide->needListen);
}

}  // namespace
