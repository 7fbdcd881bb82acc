// The behaviours and widgets as the shipped main UI uses them: the start button pulses, the
// gold panel's coins turn, a long amount shrinks to fit its box, and every label keeps the lines
// it was written in.
#include "engine/render/TextLayout.h"
#include "engine/render/UiFont.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/ShrinkText.h"
#include "tests/game/BootedGame.h"

namespace {

class ShippedWidgetsTest : public test::BootedGame {
protected:
    void Boot() {
        BootedGame::Boot();
        HoldLevel();
    }
};

TEST_F(ShippedWidgetsTest, TheStartButtonPulsesGently) {
    Boot();
    eng::Transform& start = Ui().homePanel->startBtn->GetTransform();
    float low = 10, high = 0;
    for (int i = 0; i < 90; ++i) {
        Frames(1);
        low = std::min(low, start.LocalScale().x);
        high = std::max(high, start.LocalScale().x);
    }
    EXPECT_NEAR(low, 1.0f, 0.01f);
    EXPECT_GT(high, 1.03f);
    EXPECT_LT(high, 1.1f) << "a pulse, not a jump";
}

TEST_F(ShippedWidgetsTest, TheGoldPanelsCoinsTurn) {
    Boot();
    Table().mStageType = Tovric::BattleStageType::Gold;
    Battle().WinAnimationFinish();
    ASSERT_TRUE(Shown(Ui().goldWinPanel));
    eng::SceneObject* coin = Ui().goldWinPanel->GetObject()->FindChild("Card/WonCoin");
    ASSERT_NE(coin, nullptr);
    const glm::quat before = coin->GetTransform().LocalRotation();
    Frames(10);
    EXPECT_NE(coin->GetTransform().LocalRotation(), before);
}

TEST_F(ShippedWidgetsTest, ALargeAmountShrinksToFitItsBox) {
    Boot();
    Table().mStageType = Tovric::BattleStageType::Gold;
    Battle().WinAnimationFinish();
    auto* total = dynamic_cast<Tovric::ShrinkText*>(Ui().goldWinPanel->totalGoldNumText.Get());
    ASSERT_NE(total, nullptr) << "the total gold is a shrinking text";
    total->SetText("1234567890");
    Frames(1);
    const int px = total->LaidOutFontSize();
    EXPECT_LT(px, total->FontSize());
    const glm::vec2 box = total->Rect()->Size();
    eng::TextStyle style;
    style.wrap = true;
    style.pixelHeight = px;
    EXPECT_TRUE(
        eng::LayoutText(*eng::UiFont::Measuring(), total->GetText(), {0, 0, box.x, box.y}, style).FitsIn(box.x, box.y));
}

TEST_F(ShippedWidgetsTest, NoLabelWrapsAWordOntoALineOfItsOwn) {
    Boot();
    // Every label of every screen, shown or not, as it lays out in its box: a label that wraps
    // leaves a word dangling under the line it was written on.
    int checked = 0;
    for (eng::Text* text : Ui().GetObject()->GetComponentsInChildren<eng::Text>(true)) {
        if (auto* fitted = dynamic_cast<Tovric::ShrinkText*>(text)) fitted->Refit();
        const glm::vec2 box = text->Rect()->Size();
        eng::TextStyle style;
        style.wrap = true;
        style.pixelHeight = text->LaidOutFontSize();
        const std::string& written = text->GetText();
        const int lines = 1 + static_cast<int>(std::count(written.begin(), written.end(), '\n'));
        EXPECT_EQ(eng::LayoutText(*eng::UiFont::Measuring(), written, {0, 0, box.x, box.y}, style).lines, lines)
            << text->GetObject()->Name() << ": \"" << written << "\"";
        ++checked;
    }
    EXPECT_GT(checked, 40);
}

}  // namespace
