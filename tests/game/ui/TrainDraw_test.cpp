// What the store sells and the choice of train, as the player meets them: the draw button with
// its price, a draw's reveal, the cards' owned and missing pictures, the check mark of the train
// chosen, and the cars on the track in its colours.
#include <fstream>

#include "engine/render/MeshRenderer.h"
#include "game/gameplay/TrainNodeHead.h"
#include "game/gameplay/TrainNodeWeagon.h"
#include "game/persistence/TrainCatalog.h"
#include "game/persistence/TrainsData.h"
#include "game/store/TrainStore.h"
#include "game/ui/TrainStoreSubPanel.h"
#include "game/ui/TrainUI.h"
#include "tests/game/ui/ScreenTest.h"

namespace {

using Tovric::TrainCatalog;
using Tovric::TrainsData;
using Tovric::TrainUI;

// Plays the train store through its buttons: gold is set, the store opened from home, and a draw
// or a choice is followed through the saved data, the cards' pictures, the analytics file and the
// colours of the cars. Data and picture change at different times: a draw is paid and owned within
// the tap, while its card shows that only after turning over. Likewise a chosen train is saved at
// once, but the waiting cars are checked after the store closes. Tests about owned trains
// therefore give them before OpenStore.
class TrainDrawTest : public test::ScreenTest {
protected:
    // On the booted game's home screen.
    void OpenStore(int gold) {
        HoldLevel();
        // The gold is set before the store opens, so the store's label and draw button are judged
        // against this amount from the start.
        Data().RefreshGold(gold);
        Tap(Ui().homePanel->storeBtn);
        Frames(1);
    }
    Tovric::TrainStorePanel& Store() { return *Ui().trainStorePanel; }
    Tovric::TrainStoreSubPanel& DrawPage() { return *Store().subPanls.at(0); }
    // Looks through the cards of every page. It returns a reference and so has no way to say
    // "none"; an unknown id throws, which fails the test with the id in the message.
    TrainUI& Card(const std::string& id) {
        for (const auto& page : Store().subPanls)
            for (const auto& card : page->trains)
                if (card->trainId == id) return *card;
        throw std::runtime_error("no card for " + id);
    }
    // Both pictures are checked, so a card showing both, or neither, counts as neither owned nor
    // missing.
    bool ShowsOwned(const TrainUI& card) { return Shown(card.ownedImag) && !Shown(card.unOwnImag); }
    bool ShowsMissing(const TrainUI& card) { return !Shown(card.ownedImag) && Shown(card.unOwnImag); }
    int AnalyticsLines(const std::string& event) {
        std::ifstream f(dataDir + "/analytics.jsonl");
        int n = 0;
        // One event stands on each line. The closing quote in the pattern keeps a longer event
        // name with the same beginning from being counted.
        for (std::string l; std::getline(f, l);) n += l.find("\"event\":\"" + event + "\"") != std::string::npos;
        return n;
    }
    // The colour of a named part of a car.
    static glm::vec4 Part(eng::SceneObject* car, const std::string& part) {
        for (auto* mesh : car->GetComponentsInChildren<eng::MeshRenderer>(true))
            if (mesh->GetObject()->Name() == part) return mesh->color;
        // No real colour has negative parts, so a part that is not found cannot match a train's
        // look.
        return glm::vec4(-1);
    }
};

TEST_F(TrainDrawTest, ADrawPaysAndTurnsTheDrawnCardFromMissingToOwned) {
    Boot();
    const int price = Tovric::TrainStore::DrawPrice();
    // Enough for exactly two draws with 50 over, as long as a draw costs more than 50. At a price
    // of 100 the gold would go 250, 150, 50.
    OpenStore(2 * price + 50);
    ASSERT_TRUE(Shown(&Store()));
    EXPECT_TRUE(ShowsOwned(Card(TrainCatalog::First().id)));
    int missing = 0;
    for (const auto& card : DrawPage().trains) missing += ShowsMissing(*card);
    EXPECT_EQ(missing, 5);
    EXPECT_EQ(DrawPage().drawPriceText->GetText(), std::to_string(price));
    ASSERT_TRUE(DrawPage().drawBtn->Interactable());

    Tap(DrawPage().drawBtn);
    const auto owned = TrainsData::Owned(Data());
    ASSERT_EQ(owned.size(), 2u);
    EXPECT_EQ(Data().Gold(), price + 50);
    EXPECT_EQ(Store().goldText->GetText(), std::to_string(price + 50));
    // Owned trains are listed in the order they were gained: index 0 is the first train, index 1
    // the one just drawn.
    TrainUI& drawn = Card(owned[1]);
    EXPECT_TRUE(ShowsMissing(drawn)) << "the card turns over before it shows the train";
    // Time for the card to finish turning; the scale checked below must be back at exactly its
    // full width.
    Seconds(0.5f);
    EXPECT_TRUE(ShowsOwned(drawn));
    EXPECT_TRUE(Shown(drawn.revealEffect.Get())) << "sparks";
    EXPECT_FLOAT_EQ(drawn.GetTransform().LocalScale().x, 1) << "and faces the player again";
    EXPECT_EQ(AnalyticsLines("store_draw"), 1);
    EXPECT_EQ(AnalyticsLines("train_unlock"), 1);

    // The rest pays one more; 50 does not, and the button is blocked, its price greyed with it.
    Tap(DrawPage().drawBtn);
    EXPECT_EQ(Data().Gold(), 50);
    EXPECT_FALSE(DrawPage().drawBtn->Interactable());
    // The tap reaches the button even though it is blocked, so the button itself has to refuse:
    // neither gold nor trains may change.
    Tap(DrawPage().drawBtn);
    EXPECT_EQ(Data().Gold(), 50);
    EXPECT_EQ(TrainsData::Owned(Data()).size(), 3u);
    // Back home, the gold there follows.
    Tap(Store().backToHomeBtn);
    EXPECT_EQ(Ui().homePanel->goldText->GetText(), "50");
}

TEST_F(TrainDrawTest, WithThePageAllOwnedTheDrawGivesWayToALineAndWithEveryTrainTheNoticeShows) {
    Boot();
    for (const auto* t : TrainCatalog::OnPage(Tovric::TrainStoreSubPanelType::GoldRandom))
        TrainsData::Own(Data(), t->id);
    OpenStore(9000);
    EXPECT_FALSE(Shown(DrawPage().drawBtn)) << "nothing is left to draw";
    EXPECT_TRUE(Shown(DrawPage().drawDoneText));
    // Tap does not ask whether the button is shown. Even a click that reaches the hidden button
    // must not take gold.
    Tap(DrawPage().drawBtn);
    EXPECT_EQ(Data().Gold(), 9000);
    // A finished page is not enough for this notice; it waits until the trains of the other pages
    // are owned too.
    EXPECT_FALSE(Shown(Store().allUnlockedText));
    for (const auto& card : DrawPage().trains) EXPECT_TRUE(ShowsOwned(*card));
    Tap(Store().backToHomeBtn);
    // Given while the store is closed, so the notice must come from opening it again.
    for (const auto& t : TrainCatalog::All()) TrainsData::Own(Data(), t.id);
    Tap(Ui().homePanel->storeBtn);
    EXPECT_TRUE(Shown(Store().allUnlockedText));
}

TEST_F(TrainDrawTest, TappingAnOwnedCardChoosesItsTrainWhichTheCarsOnTheTrackWear) {
    Boot();
    TrainsData::Own(Data(), "night_owl");
    // With no gold at all, choosing a train that is already owned is shown to cost nothing.
    OpenStore(0);
    TrainUI& first = Card(TrainCatalog::First().id);
    TrainUI& owl = Card("night_owl");
    TrainUI& comet = Card("blue_comet");
    EXPECT_TRUE(Shown(first.checkImg));
    EXPECT_FALSE(Shown(owl.checkImg));
    EXPECT_FALSE(comet.selectBtn->Interactable()) << "a missing train cannot be chosen";

    Tap(owl.selectBtn);
    EXPECT_EQ(TrainsData::Selected(Data()), "night_owl");
    EXPECT_TRUE(Shown(owl.checkImg));
    EXPECT_FALSE(Shown(first.checkImg)) << "one check mark";
    // Read back from disk straight after the tap, so the choice must be saved by the tap and not
    // first when the store closes.
    auto saved = Tovric::DataManager::LoadDataItemFullPath("", dataDir + "/Save/Trains.txt");
    EXPECT_EQ(Tovric::DataManager::GetDataItemInList("Selected", saved)->mValue, "night_owl");

    // The train waiting under the home screen takes the colours as the store closes, and the
    // next level's train is built in them.
    const Tovric::TrainLook& look = TrainCatalog::Find("night_owl")->look;
    Tap(Store().backToHomeBtn);
    auto* controller = Tovric::PlayerController::mInstance.Get();
    EXPECT_EQ(Part(controller->mTrainHead->GetObject(), "Body"), look.headBody);
    EXPECT_EQ(Part(controller->mTrainHead->GetObject(), "Cabin"), look.headTrim);
    EXPECT_EQ(Part(controller->mTrainWeagons.back()->GetObject(), "Body"), look.wagonBody);
    Ui().stageWinPanel->OnClickNextLevel();
    UntilLevelLoaded();
    // Fetched again, because loading a level may put another controller in place and leave the
    // earlier pointer stale.
    controller = Tovric::PlayerController::mInstance.Get();
    // Other parts than before are checked here: the roof shares the body's colour and the nose the
    // cabin's trim.
    EXPECT_EQ(Part(controller->mTrainHead->GetObject(), "Roof"), look.headBody);
    EXPECT_EQ(Part(controller->mTrainHead->GetObject(), "Nose"), look.headTrim);
    for (const auto& wagon : controller->mTrainWeagons) EXPECT_EQ(Part(wagon->GetObject(), "Cargo"), look.wagonCargo);
    EXPECT_NE(Part(controller->mTrainHead->GetObject(), "Wheel"), look.headBody) << "wheels keep their colour";
}

}  // namespace
