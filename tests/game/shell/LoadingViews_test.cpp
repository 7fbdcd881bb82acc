// What each view of the loading overlay leaves of the screen under it, as the start scene builds
// it. Loading and waiting for a level hide it wholly: the level is swapped under them. The
// no-video notice comes over the fail panel the player asked for a video on, so it only dims it.
#include "engine/core/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/shell/LoadingPanel.h"
#include "tests/game/BootedGame.h"

namespace {

using Tovric::LoadingSubType;

class LoadingViewsTest : public test::BootedGame {
protected:
    // The most opaque image of the overlay now shown that covers the whole screen.
    float CoverOfTheScreen() {
        const float w = float(eng::Screen::Width()), h = float(eng::Screen::Height());
        float cover = 0;
        for (eng::Image* image : Overlay().GetObject()->GetComponentsInChildren<eng::Image>()) {
            const eng::Rect r = image->Rect()->ScreenRect();
            if (r.min.x <= 0 && r.min.y <= 0 && r.Max().x >= w && r.Max().y >= h)
                cover = std::max(cover, image->Color().a);
        }
        return cover;
    }
};

TEST_F(LoadingViewsTest, TheLoadingScreensHideTheLevelAndTheNoVideoNoticeOnlyDimsTheScreen) {
    Boot();
    for (auto [view, hides] : {std::pair{LoadingSubType::ProgressLoad, true},
                               {LoadingSubType::CircleWait, true},
                               {LoadingSubType::NoVideoTip, false}}) {
        SCOPED_TRACE(int(view));
        Overlay().On(view);
        Frames(1);
        if (hides) {
            EXPECT_EQ(CoverOfTheScreen(), 1.0f);
        } else {
            EXPECT_GT(CoverOfTheScreen(), 0.3f) << "the notice stands out from what is under it";
            EXPECT_LT(CoverOfTheScreen(), 0.8f) << "the screen under the notice stays in view";
        }
        const auto* catcher = Overlay().GetComponent<eng::Image>();
        ASSERT_NE(catcher, nullptr);
        EXPECT_TRUE(catcher->RaycastTarget()) << "no view lets a tap through to the screen under it";
    }
    Overlay().Off();
}

}  // namespace
