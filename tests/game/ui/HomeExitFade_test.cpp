// Starting a run: the start screen's widgets are hidden at once, and copies of them fade out
// in their place, taking no taps.
#include "game/ui/HomeExitFade.h"

#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "tests/game/BootedGame.h"

namespace {

// Plays the start of a run on the booted home screen and checks what the fade leaves behind. Both
// tests boot with the level held, start a run, then read the copies from Fade().Leaving(), which
// is empty before the start and again once the fade is over. The copies are found by name, the
// widget's own name with " (leaving)" added.
class HomeExitFadeTest : public test::BootedGame {
protected:
    void Boot() {
        BootedGame::Boot();
        HoldLevel();
        Frames(1);
    }
    Tovric::HomeExitFade& Fade() { return *engine->FindObjectOfType<Tovric::HomeExitFade>(); }
    // Returns a reference, so a missing copy throws with the widget's name instead of giving null.
    // Calling it after the fade has ended therefore fails the test.
    eng::Image& LeavingImage(const std::string& name) {
        for (eng::SceneObject* o : Fade().Leaving())
            if (o->Name() == name + " (leaving)") return *o->GetComponent<eng::Image>();
        throw std::runtime_error("no copy of " + name + " is fading out");
    }
};

TEST_F(HomeExitFadeTest, TheWidgetsGoAtOnceAndTheirPicturesFadeOutWithoutTakingTaps) {
    Boot();
    EXPECT_TRUE(Fade().Leaving().empty()) << "nothing leaves on the home screen";
    const auto& home = *Ui().homePanel;
    // Taken while START is still shown. The raycast below proves the point hits the button, which
    // gives the later null result at the same point its meaning.
    const glm::vec2 start = home.startBtn->GetComponent<eng::RectTransform>()->ScreenRect().Center();
    ASSERT_EQ(eng::EventSystem::Raycast(start), home.startBtn->GetObject());

    home.startBtn->OnClick().Invoke();
    EXPECT_FALSE(Shown(home.startBtn));
    EXPECT_FALSE(Shown(home.settingBtn));
    EXPECT_FALSE(Shown(home.gameIcon));
    EXPECT_FALSE(Shown(home.storeBtn));
    EXPECT_FALSE(Shown(home.goldRoot.Get()));
    Frames(1);
    ASSERT_EQ(Fade().Leaving().size(), 5u)
        << "the title card, START, the gear, the store and the gold; no gold badge on a normal stage";
    for (eng::SceneObject* copy : Fade().Leaving()) {
        EXPECT_TRUE(Shown(copy));
        for (auto* button : copy->GetComponentsInChildren<eng::Button>(true)) EXPECT_FALSE(button->Enabled());
    }
    EXPECT_EQ(eng::EventSystem::Raycast(start), nullptr) << "the fading START takes no tap";

    float alpha = LeavingImage("StartButton").Color().a;
    EXPECT_GT(alpha, 0.5f) << "still clearly there in the frame the run starts";
    // Each frame must be strictly fainter than the one before, so alpha carries the last reading
    // forward.
    for (int frame = 0; frame < 6; ++frame) {
        Frames(1);
        const float now = LeavingImage("StartButton").Color().a;
        EXPECT_LT(now, alpha);
        alpha = now;
    }
    // A full fade length on top of the seven frames already run, so the fade is past its end.
    Seconds(Tovric::HomeExitFade::kSeconds);
    EXPECT_TRUE(Fade().Leaving().empty());
    Frames(1);
    EXPECT_EQ(home.GetObject()->FindChild("StartButton (leaving)"), nullptr) << "the copies are destroyed";
    EXPECT_FALSE(Shown(home.startBtn)) << "the widgets stay hidden through the run";
}

TEST_F(HomeExitFadeTest, AGoldStagesBadgeFadesOutWithTheRestButOnlyWhenTheRunStarts) {
    Boot();
    eng::SceneObject* badge = Ui().homePanel->GetObject()->FindChild("GoldStageBadge/Badge");
    ASSERT_NE(badge, nullptr);
    // A gold stage's home turning into a normal stage's hides the badge with no run starting:
    // nothing to fade.
    Table().mStageType = Tovric::BattleStageType::Gold;
    Frames(1);
    ASSERT_TRUE(Shown(badge));
    Table().mStageType = Tovric::BattleStageType::Stage;
    // The badge disappears here too, so a fade set off by hiding alone would leave a copy.
    Frames(2);
    ASSERT_FALSE(Shown(badge));
    EXPECT_TRUE(Fade().Leaving().empty());

    Table().mStageType = Tovric::BattleStageType::Gold;
    Frames(1);
    ASSERT_TRUE(Shown(badge));
    Battle().OnBattleStart();
    Frames(2);
    EXPECT_FALSE(Shown(badge));
    // The five copies of a normal stage plus the badge.
    EXPECT_EQ(Fade().Leaving().size(), 6u);
}

}  // namespace
