// --show opens a screen to look at and photograph; what it opens has to look as it does in play.
#include "game/ui/ShowScreen.h"

#include "engine/services/AdVideoOverlay.h"
#include "engine/ui/Text.h"
#include "tests/game/BootedGame.h"

namespace {

class ShowScreenTest : public test::BootedGame {
protected:
    void BootShowing(Tovric::ShowScreen::Screen screen) {
        Tovric::ShowScreen::Attach(screen);
        // The screen opens at the end of the frame the home screen first shows in, and a result
        // panel hides the home screen again; so this waits for the screen, not the home screen.
        eng::SceneManager::LoadScene("Start");
        const Tovric::ShowScreen& show = engine->GetSystem<Tovric::ShowScreen>();
        for (int frame = 0; frame < 600 && !show.Done(); ++frame) Frames(1);
        ASSERT_TRUE(show.Done()) << "the screen never opened";
        Frames(2);
    }
};

TEST_F(ShowScreenTest, TheVideoRunsAsLongAsTheSettingSays) {
    eng::Settings::Set("ads_video_seconds", 15.0f);
    BootShowing(Tovric::ShowScreen::Screen::Video);
    auto overlays = engine->FindObjectsOfType<eng::AdVideoOverlay>();
    ASSERT_EQ(overlays.size(), 1u);
    const eng::Ref<eng::Text> countdown(
        overlays[0]->GetObject()->FindChild("CountdownPlate")->FindChild("Countdown")->GetComponent<eng::Text>());
    EXPECT_EQ(countdown->GetText(), "Reward in 15");
    Seconds(14.8f);
    ASSERT_TRUE(countdown.Get()) << "closed before its time";
    EXPECT_EQ(countdown->GetText(), "Reward in 1");
    // Without a window nobody can press close: the video closes itself once it has granted
    // its reward, and its widgets go with it.
    Seconds(0.4f);
    EXPECT_EQ(countdown.Get(), nullptr);
    EXPECT_TRUE(engine->FindObjectsOfType<eng::AdVideoOverlay>().empty());
}

TEST_F(ShowScreenTest, StageWinNamesTheCurrentStageAsItsWinWouldAndKeepsTheSavedProgress) {
    BootShowing(Tovric::ShowScreen::Screen::StageWin);
    ASSERT_TRUE(Shown(Ui().stageWinPanel));
    // A fresh folder is on stage 1; winning it shows "Level 1" on the panel.
    EXPECT_EQ(Ui().stageWinPanel->levelText->GetText(), "Level 1");
    EXPECT_EQ(Data().IntData("Battle", "mStageNo"), 1);

    // Next goes on from the saved progress: the stage looked at was never won.
    Ui().stageWinPanel->OnClickNextLevel();
    UntilLevelLoaded();
    EXPECT_EQ(Table().mStageNo, 1);
    EXPECT_EQ(Data().IntData("Battle", "mStageNo"), 1);
}

}  // namespace
