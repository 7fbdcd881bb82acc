// The run's header (level pill, progress bar, score) sits over the level, where trees and track
// of tall levels pass beneath it. A dark band behind it keeps it readable; the band must be soft
// (its box, with its hard edge, lies off the screen), behind the header and never take a tap.
#include "engine/core/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/BootedGame.h"

namespace {

class ProgressHeaderTest : public test::BootedGame {};

TEST_F(ProgressHeaderTest, EveryHeaderHasASoftBandBehindItThatTakesNoTaps) {
    Boot();
    Seconds(1);
    const float w = float(eng::Screen::Width()), h = float(eng::Screen::Height());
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
        const eng::Rect box = band->GetComponent<eng::RectTransform>()->ScreenRect();
        EXPECT_LE(box.min.x, 0);
        EXPECT_GE(box.Max().x, w);
        EXPECT_TRUE(box.min.y >= h || box.Max().y <= 0) << "the band's hard edge shows on the screen";
    }
}

}  // namespace
