// The loading overlay fades off the new level after a level swap, instead of flashing for the
// frame the swap takes; start-up and the no-video notice are left as they are.
#include "game/ui/LoadingFade.h"

#include "tests/game/BootedGame.h"

namespace {

class LoadingFadeTest : public test::BootedGame {
protected:
    Tovric::LoadingFade& Fade() { return *engine->FindObjectOfType<Tovric::LoadingFade>(); }
    const eng::Image& Curtain() { return *Fade().mCurtain; }
    bool CurtainShown() { return Shown(Fade().mCurtain); }
};

TEST_F(LoadingFadeTest, AfterALevelSwapTheBackdropFadesOffTheNewLevel) {
    Boot();
    Frames(2);
    EXPECT_FALSE(CurtainShown()) << "start-up's loading screen goes as it always did";

    HoldLevel();
    Battle().OnBattleStart();
    Battle().WinAnimationFinish();
    Ui().stageWinPanel->OnClickNextLevel();
    Frames(1);
    ASSERT_TRUE(Shown(Overlay().mCircleRoot)) << "the swap waits behind the overlay";
    EXPECT_FALSE(CurtainShown()) << "nothing over the overlay itself";
    UntilLevelLoaded();
    ASSERT_TRUE(HomeShown());

    ASSERT_TRUE(CurtainShown()) << "in the frame the overlay went its backdrop still covers the level";
    EXPECT_GT(Curtain().Color().a, 0.8f);
    EXPECT_FALSE(Curtain().RaycastTarget()) << "the new screen takes taps at once";
    float last = Curtain().Color().a;
    int frames = 1;
    for (; CurtainShown() && frames < 600; ++frames) {
        Frames(1);
        if (CurtainShown()) {
            EXPECT_LT(Curtain().Color().a, last) << "frame " << frames;
        }
        last = Curtain().Color().a;
    }
    EXPECT_NEAR(frames, Tovric::LoadingFade::kSeconds * 60, 2) << "it is gone after its fade";
}

TEST_F(LoadingFadeTest, TheNoVideoNoticeIsNeverCovered) {
    Boot();
    HoldLevel();
    Table().mResurrectionPageRate = 100;  // the continue offer is always drawn
    Battle().OnBattleStart();
    Battle().Fail();
    Ui().failPanel->OnClickContinue();  // no ad network here: the notice shows at once
    ASSERT_TRUE(Shown(Overlay().mNoVideoRoot));
    for (int frame = 0; frame < 6 * 60 && Overlay().GetObject()->ActiveSelf(); ++frame) {
        Frames(1);
        EXPECT_FALSE(CurtainShown());
    }
    ASSERT_FALSE(Overlay().GetObject()->ActiveSelf()) << "the watchdog takes the notice away";
    Frames(2);
    EXPECT_FALSE(CurtainShown()) << "the fail panel comes back as it was";
}

}  // namespace
