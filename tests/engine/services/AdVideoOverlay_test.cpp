/*
 * Opens a two-second ad video over a game screen and checks the countdown label, the layout,
 * closing and the blocking of taps below. SetUp builds one full-screen game button, opens the
 * overlay above it and runs one frame. The tests then advance frames or inject a tap, and read
 * what the callbacks left in events and gameClicks.
 */
#include "engine/services/AdVideoOverlay.h"

#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/input/InputTimeline.h"
#include "engine/render/TextLayout.h"
#include "engine/render/UiFont.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/TestSupport.h"

namespace {

class AdVideoOverlayTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A game screen under the video: one full-screen button.
        eng::SceneObject* canvas = engine->CreateObject("GameCanvas");
        canvas->AddComponent<eng::Canvas>();
        eng::SceneObject* play = engine->CreateObject("Play", canvas);
        play->AddComponent<eng::Image>()->Rect()->SetAnchors({0, 0}, {1, 1});
        play->GetComponent<eng::RectTransform>()->SetSizeDelta({0, 0});
        play->AddComponent<eng::Button>()->OnClick().AddListener([this] { ++gameClicks; });
        // Both callbacks append to one list, so a test sees their order and whether one ran twice,
        // not just that it ran.
        overlay = eng::AdVideoOverlay::Open(
            2.0f, [this] { events.push_back("reward"); }, [this] { events.push_back("close"); });
        Frames(1);
    }

    // The tap goes in through an input backend, the same way real input would, and the four frames
    // let the press and release finish before the caller checks results.
    void TapAt(glm::vec2 point) {
        auto timeline = std::make_shared<eng::InputTimeline>();
        timeline->Tap(1, point);
        eng::InputSystem::Current().AddBackend(timeline);
        Frames(4);
    }
    std::string CountdownLabel() {
        return overlay->GetObject()
            ->FindChild("CountdownPlate")
            ->FindChild("Countdown")
            ->GetComponent<eng::Text>()
            ->GetText();
    }

    eng::AdVideoOverlay* overlay = nullptr;
    std::vector<std::string> events;
    int gameClicks = 0;
};

TEST_F(AdVideoOverlayTest, TheCountdownLabelCountsWholeSecondsDown) {
    EXPECT_EQ(CountdownLabel(), "Reward in 2");
    // SetUp has used one frame of the two seconds, so the label rounds up to 2. After these 60
    // frames, one second at 60 fps, just under a second is left and it rounds up to 1.
    Frames(60);
    EXPECT_EQ(CountdownLabel(), "Reward in 1");
    EXPECT_TRUE(events.empty());
}

TEST_F(AdVideoOverlayTest, EveryCountdownLineKeepsAMarginInsideItsPill) {
    eng::Font* font = eng::UiFont::Measuring();
    ASSERT_NE(font, nullptr);
    eng::SceneObject* pill = overlay->GetObject()->FindChild("CountdownPlate");
    const eng::Text* label = pill->FindChild("Countdown")->GetComponent<eng::Text>();
    const glm::vec2 size = pill->GetComponent<eng::RectTransform>()->Size();
    eng::TextStyle style;
    style.pixelHeight = label->FontSize();
    // A line that nearly fills the pill runs into its round ends.
    for (const char* line : {"Reward in 30", "Reward granted"}) {
        // The text box is the whole pill, so one line here means no wrapping. The width limit is
        // stricter: a pill 300 wide allows 240 of text.
        const eng::TextLayout layout = eng::LayoutText(*font, line, eng::TextBox{0, 0, size.x, size.y}, style);
        EXPECT_EQ(layout.lines, 1) << line;
        EXPECT_LE(layout.width, 0.8f * size.x) << line;
    }
    const eng::Rect plate = pill->GetComponent<eng::RectTransform>()->ScreenRect();
    const eng::Rect close = overlay->CloseButton()->GetComponent<eng::RectTransform>()->ScreenRect();
    EXPECT_LT(plate.Max().x, close.min.x) << "the pill runs into the close button";
}

TEST_F(AdVideoOverlayTest, TappingCloseEndsTheVideoEarlyWithoutReward) {
    // The position is read before the tap because the overlay no longer exists afterwards.
    const glm::vec2 closeAt = overlay->CloseButton()->GetComponent<eng::RectTransform>()->ScreenRect().Center();
    EXPECT_GT(closeAt.x, eng::Screen::Width() * 0.75f);
    EXPECT_GT(closeAt.y, eng::Screen::Height() * 0.75f);
    TapAt(closeAt);
    EXPECT_EQ(events, std::vector<std::string>{"close"});
    Frames(1);
    EXPECT_EQ(engine->FindObjectOfType<eng::AdVideoOverlay>(), nullptr);
    // Three seconds is longer than the whole video, so a reward still pending after the early
    // close would show up here.
    Frames(180);
    EXPECT_EQ(events, std::vector<std::string>{"close"});
    EXPECT_EQ(gameClicks, 0);
}

TEST_F(AdVideoOverlayTest, TheGameUnderTheVideoGetsNoTaps) {
    // The game button covers the whole screen, so a tap that got through anywhere would raise
    // gameClicks. The empty event list also shows that tapping the video itself does not close it.
    TapAt({eng::Screen::Width() / 2.0f, eng::Screen::Height() / 2.0f});
    EXPECT_EQ(gameClicks, 0);
    EXPECT_TRUE(events.empty());
}

}  // namespace
