// The run's header (level pill, progress bar, score) sits over the level, where trees and track
// of tall levels pass beneath it. A dark band behind it keeps it readable; the band must be soft
// (its box, with its hard edge, lies off the screen), behind the header and never take a tap,
// also while the header pops in at the start of each level.
#include "engine/core/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/BootedGame.h"

namespace {

class ProgressHeaderTest : public test::BootedGame {};

// Whether the band's box, hard edge and all, lies off the screen: across its whole width and
// above or below it.
bool BandEdgeOffScreen(const eng::SceneObject* band) {
    const float w = float(eng::Screen::Width()), h = float(eng::Screen::Height());
    const eng::Rect box = band->GetComponent<eng::RectTransform>()->ScreenRect();
    return box.min.x <= 0 && box.Max().x >= w && (box.min.y >= h || box.Max().y <= 0);
}

TEST_F(ProgressHeaderTest, EveryHeaderHasASoftBandBehindItThatTakesNoTaps) {
    Boot();
    Seconds(1);
    ASSERT_EQ(Ui().battleProgressPanels.size(), 2u);
    for (const auto& panel : Ui().battleProgressPanels) {
        ASSERT_TRUE(panel);
        const eng::SceneObject* header = panel->GetObject();
        SCOPED_TRACE(header->Name());
        ASSERT_FALSE(header->Children().empty());
        const eng::SceneObject* band = header->Children().front();
        EXPECT_EQ(band->Name(), "HeaderBand") << "the band is drawn first, under the pill, bar and score";
        const auto* image = band->GetComponent<eng::Image>();
        ASSERT_NE(image, nullptr);
        EXPECT_FALSE(image->RaycastTarget());
        EXPECT_TRUE(BandEdgeOffScreen(band)) << "the band's hard edge shows on the screen";
    }
}

TEST_F(ProgressHeaderTest, TheBandStandsStillWhileTheHeaderPopsIn) {
    Boot();
    HoldLevel();
    // A gold header shows only during a run.
    Battle().isGaming = true;
    for (const auto& panel : Ui().battleProgressPanels) {
        const eng::SceneObject* header = panel->GetObject();
        SCOPED_TRACE(header->Name());
        const eng::SceneObject* band = header->FindChild("HeaderBand");
        ASSERT_NE(band, nullptr);
        Table().mStageType = panel->battleType;
        panel->Close();
        panel->Open();
        float smallestPill = 1e9f;
        // The "show" motion lasts 0.35 s; a few frames more see it end.
        for (int frame = 0; frame < 30; ++frame) {
            Frames(1);
            EXPECT_TRUE(BandEdgeOffScreen(band)) << "frame " << frame;
            smallestPill = std::min(smallestPill, panel->levelNoText->Rect()->ScreenRect().size.x);
        }
        EXPECT_LT(smallestPill, 0.5f * panel->levelNoText->Rect()->ScreenRect().size.x) << "the header still pops in";
    }
}

TEST_F(ProgressHeaderTest, StartingTheRunLeavesTheHeaderShownOnTheHomeScreenStanding) {
    Boot();
    HoldLevel();
    Table().mStageType = Tovric::BattleStageType::Stage;
    Tovric::BattleProgressPanel* header = nullptr;
    for (const auto& panel : Ui().battleProgressPanels)
        if (panel->battleType == Tovric::BattleStageType::Stage) header = panel.Get();
    ASSERT_NE(header, nullptr);
    Seconds(1);
    ASSERT_TRUE(header->GetObject()->ActiveInHierarchy()) << "the home screen shows the stage display";
    auto pillWidth = [&] { return header->levelNoText->Rect()->ScreenRect().size.x; };
    const float shown = pillWidth();

    // The run starts on the home screen, which opens the display again.
    Battle().OnBattleStart();
    float smallest = shown;
    for (int frame = 0; frame < 30; ++frame) {
        Frames(1);
        smallest = std::min(smallest, pillWidth());
    }
    EXPECT_GE(smallest, 0.99f * shown) << "the header popped in a second time as the run started";
    EXPECT_TRUE(header->GetObject()->ActiveInHierarchy());

    // Closed and opened (the store in between) it pops in again.
    header->Close();
    Frames(1);
    header->Open();
    smallest = shown;
    for (int frame = 0; frame < 30; ++frame) {
        Frames(1);
        smallest = std::min(smallest, pillWidth());
    }
    EXPECT_LT(smallest, 0.5f * shown) << "a reopened header pops in";
    EXPECT_NEAR(pillWidth(), shown, 0.01f * shown);
}

}  // namespace
