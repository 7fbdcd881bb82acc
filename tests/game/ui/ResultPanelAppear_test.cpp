// A result panel, and the settings, appear as a card popping over a dimmed screen. The dim has to
// cover the whole screen from the panel's first frame: popped with the card, it grows out of the
// middle as a dark rectangle. The win panels' sparks burst while the panel opens; flying over the labels they
// would hide the level number, so they are drawn under everything else on the card.
#include <cmath>
#include <functional>

#include "engine/anim/ParticleEffect.h"
#include "engine/ui/Text.h"

#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/BootedGame.h"

namespace {

class ResultPanelAppearTest : public test::BootedGame {
protected:
    static eng::Rect At(const eng::SceneObject* o) { return o->GetComponent<eng::RectTransform>()->ScreenRect(); }
    // Opens the panel and follows its appear motion: the dim "Back" covers the screen in every
    // frame, while the "Card" starts much smaller than it ends.
    void ExpectDimStillWhileCardPops(const eng::SceneObject* panel, const std::function<void()>& open) {
        const eng::SceneObject* back = panel->FindChild("Back");
        const eng::SceneObject* card = panel->FindChild("Card");
        ASSERT_TRUE(back && card);
        open();
        const float w = float(eng::Screen::Width()), h = float(eng::Screen::Height());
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
        EXPECT_LT(smallestCard, 0.5f * At(card).size.x) << "the card no longer pops in";
    }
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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.panel, nullptr);
        Ui().Close();
        Table().mStageType = c.stage;
        c.panel->result = std::make_shared<Tovric::BattleResult>();
        ExpectDimStillWhileCardPops(c.panel->GetObject(), [&] { c.panel->Open(); });
    }
}

TEST_F(ResultPanelAppearTest, TheSettingsDimCoversTheScreenWhileItsCardPops) {
    Boot();
    HoldLevel();
    ExpectDimStillWhileCardPops(Ui().settingPanel->GetObject(), [] { Ui().settingPanel->Open(); });
}

TEST_F(ResultPanelAppearTest, WinSparksAreDrawnUnderEveryLabelOfTheCardAndStartOffTheLevelNumber) {
    Boot();
    HoldLevel();
    for (Tovric::BattleResultPanel* panel : {Ui().stageWinPanel.Get(), Ui().goldWinPanel.Get()}) {
        ASSERT_NE(panel, nullptr);
        SCOPED_TRACE(panel->GetObject()->Name());
        ASSERT_TRUE(panel->winEffect);
        const eng::SceneObject* sparks = panel->winEffect->GetObject();
        const eng::SceneObject* card = panel->GetObject()->FindChild("Card");
        ASSERT_NE(card, nullptr);
        // The canvas draws depth first in hierarchy order: what comes later lies on top.
        std::vector<const eng::SceneObject*> order;
        std::function<void(const eng::SceneObject*)> walk = [&](const eng::SceneObject* o) {
            order.push_back(o);
            for (const eng::SceneObject* child : o->Children()) walk(child);
        };
        walk(card);
        const auto sparksAt = std::find(order.begin(), order.end(), sparks);
        ASSERT_NE(sparksAt, order.end()) << "the sparks are not on the card";
        for (auto it = order.begin(); it != sparksAt; ++it)
            EXPECT_EQ((*it)->GetComponent<eng::Text>(), nullptr) << (*it)->Name() << " is drawn under the sparks";
        if (panel->levelText) {
            const eng::Rect level = At(panel->levelText->GetObject()), origin = At(sparks);
            const glm::vec2 c = origin.min + origin.size * 0.5f;
            EXPECT_FALSE(c.x >= level.min.x && c.x <= level.Max().x && c.y >= level.min.y && c.y <= level.Max().y)
                << "the burst starts on the level number";
        }
    }
}

}  // namespace
