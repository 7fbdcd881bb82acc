// The player's gold as the chest, the store and both win panels show it: a coin at the left end of
// a pill and the amount beside it. The amount has to start clear of the coin, or the coin hides
// its first digit; and the pill has to stand clear of the screen's title beside it.
#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/ShrinkText.h"
#include "tests/game/ui/ScreenTest.h"

namespace {

class GoldTotalsTest : public test::ScreenTest {
protected:
    static eng::Rect At(const eng::SceneObject* o) { return o->GetComponent<eng::RectTransform>()->ScreenRect(); }

    // The amount lies wholly right of its coin and wholly inside its pill, as laid out now.
    static void ExpectClearOfTheCoin(const eng::Ref<eng::Text>& amount, const std::string& screen) {
        SCOPED_TRACE(screen);
        ASSERT_TRUE(amount);
        ASSERT_TRUE(Shown(amount));
        const eng::SceneObject* pill = amount->GetObject()->Parent();
        const eng::SceneObject* coin = pill->FindChild("Coin");
        ASSERT_NE(coin, nullptr);
        const eng::Rect text = At(amount->GetObject()), icon = At(coin), box = At(pill);
        EXPECT_GE(text.min.x, icon.Max().x) << "the coin covers the amount's first digit";
        EXPECT_GE(text.min.x, box.min.x);
        EXPECT_LE(text.Max().x, box.Max().x);
        EXPECT_GT(text.size.x, icon.size.x) << "room for more than a digit";

        // The largest amount a player may hold reads as one number on one line, at a size
        // still readable beside the coin.
        auto* fitted = dynamic_cast<Tovric::ShrinkText*>(amount.Get());
        ASSERT_NE(fitted, nullptr) << "the amount fits itself to its pill";
        const std::string shown = fitted->GetText();
        fitted->SetText("9999999");
        fitted->Refit();
        EXPECT_EQ(fitted->VisibleLines(), 1) << "the amount broke over two lines";
        EXPECT_GE(fitted->LaidOutFontSize() * 2, fitted->mResizeTextMaxSize) << "shrunk past half its size";
        fitted->SetText(shown);
        fitted->Refit();
    }
};

TEST_F(GoldTotalsTest, EveryGoldTotalStartsClearOfItsCoin) {
    Boot();
    HoldLevel();
    Data().RefreshGold(12345);

    Ui().treasureChestPanel->Open();
    Seconds(1);
    ExpectClearOfTheCoin(Ui().treasureChestPanel->goldNumText, "chest");

    Ui().Close();
    Ui().trainStorePanel->Open();
    Seconds(1);
    ExpectClearOfTheCoin(Ui().trainStorePanel->goldText, "store");

    Table().mStageType = Tovric::BattleStageType::Stage;
    OpenResult(*Ui().stageWinPanel);
    ExpectClearOfTheCoin(Ui().stageWinPanel->totalGoldNumText, "stage win");

    Table().mStageType = Tovric::BattleStageType::Gold;
    OpenResult(*Ui().goldWinPanel);
    ExpectClearOfTheCoin(Ui().goldWinPanel->totalGoldNumText, "gold win");
}

TEST_F(GoldTotalsTest, TheChestAndStoreHeadersLeaveRoomBetweenTitleButtonAndGold) {
    Boot();
    HoldLevel();
    // Widgets that nearly touch read as one lump on a small screen.
    const float gap = 0.03f * float(eng::Screen::Width());
    auto expectApart = [gap](const eng::SceneObject* left, const eng::SceneObject* right) {
        ASSERT_TRUE(left && right);
        EXPECT_GE(At(right).min.x - At(left).Max().x, gap) << left->Name() << " and " << right->Name();
    };

    Ui().treasureChestPanel->Open();
    Seconds(1);
    const eng::SceneObject* chest = Ui().treasureChestPanel->GetObject();
    expectApart(chest->FindChild("Ribbon"), chest->FindChild("TotalGold"));

    Ui().Close();
    Ui().trainStorePanel->Open();
    Seconds(1);
    const eng::SceneObject* store = Ui().trainStorePanel->GetObject();
    expectApart(store->FindChild("BackButton"), store->FindChild("Ribbon"));
    expectApart(store->FindChild("Ribbon"), store->FindChild("TotalGold"));
}

}  // namespace
