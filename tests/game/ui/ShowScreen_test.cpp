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
        Boot();
        Frames(2);
        ASSERT_TRUE(engine->GetSystem<Tovric::ShowScreen>().Done());
    }
};

TEST_F(ShowScreenTest, TheVideoRunsAsLongAsTheSettingSays) {
    eng::Settings::Set("ads_video_seconds", 15.0f);
    BootShowing(Tovric::ShowScreen::Screen::Video);
    auto overlays = engine->FindObjectsOfType<eng::AdVideoOverlay>();
    ASSERT_EQ(overlays.size(), 1u);
    const eng::Text* countdown =
        overlays[0]->GetObject()->FindChild("CountdownPlate")->FindChild("Countdown")->GetComponent<eng::Text>();
    EXPECT_EQ(countdown->GetText(), "Reward in 15");
    Seconds(15.2f);
    EXPECT_EQ(countdown->GetText(), "Reward granted");
}

}  // namespace
