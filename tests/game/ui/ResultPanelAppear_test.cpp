// A result panel appears as a card popping over a dimmed screen. The dim has to cover the whole
// screen from the panel's first frame: popped with the card, it grows out of the middle as a dark
// rectangle.
#include <cmath>

#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/BootedGame.h"

namespace {

class ResultPanelAppearTest : public test::BootedGame {
protected:
    static eng::Rect At(const eng::SceneObject* o) { return o->GetComponent<eng::RectTransform>()->ScreenRect(); }
};

TEST_F(ResultPanelAppearTest, TheDimCoversTheScreenEveryFrameWhileOnlyTheCardPops) {
    Boot();
    HoldLevel();
    struct Case {
        const char* name;
        Tovric::BattleResultPanel* panel;
        Tovric::BattleStageType stage;
    };
    const Case cases[] = {{"stage win", Ui().stageWinPanel.Get(), Tovric::BattleStageType::Stage},
                          {"gold win", Ui().goldWinPanel.Get(), Tovric::BattleStageType::Gold},
                          {"fail", Ui().failPanel.Get(), Tovric::BattleStageType::Stage}};
    const float w = float(eng::Screen::Width()), h = float(eng::Screen::Height());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.panel, nullptr);
        const eng::SceneObject* back = c.panel->GetObject()->FindChild("Back");
        const eng::SceneObject* card = c.panel->GetObject()->FindChild("Card");
        ASSERT_TRUE(back && card);

        Ui().Close();
        Table().mStageType = c.stage;
        c.panel->result = std::make_shared<Tovric::BattleResult>();
        c.panel->Open();
        float smallestCard = 1e9f;
        // The "show" motion lasts 0.35 s; a few frames more see it end.
        for (int frame = 0; frame < 30; ++frame) {
            Frames(1);
            const eng::Rect dim = At(back);
            EXPECT_NEAR(dim.min.x, 0, 1) << "frame " << frame;
            EXPECT_NEAR(dim.min.y, 0, 1) << "frame " << frame;
            EXPECT_NEAR(dim.size.x, w, 1) << "frame " << frame;
            EXPECT_NEAR(dim.size.y, h, 1) << "frame " << frame;
            smallestCard = std::min(smallestCard, At(card).size.x);
        }
        const float restCard = At(card).size.x;
        EXPECT_LT(smallestCard, 0.5f * restCard) << "the card no longer pops in";
    }
}

}  // namespace
