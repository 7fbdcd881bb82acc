// The train store: the page in view is the one open, page changes reopen it, the cards' layers
// and piece counters, how the cards appear, and a drag on the pager that never reaches the level.
// What the store sells, and the choice of train, are in TrainDraw_test.
#include "game/ui/TrainStorePanel.h"

#include <set>

#include "engine/input/InputSystem.h"
#include "engine/input/InputTimeline.h"
#include "engine/ui/PageDots.h"
#include "game/persistence/TrainsData.h"
#include "game/store/TrainStore.h"
#include "game/ui/TrainStoreSubPanel.h"
#include "game/ui/TrainUI.h"
#include "tests/game/BootedGame.h"

namespace {

using Tovric::TrainStoreSubPanel;
using Tovric::TrainUI;

class TrainStoreTest : public test::BootedGame {
protected:
    void OpenStore(int gold = 0) {
        Boot();
        HoldLevel();
        Data().RefreshGold(gold);
        Ui().homePanel->OnClickStore();
        Frames(1);
    }
    Tovric::TrainStorePanel& Store() { return *Ui().trainStorePanel; }
    TrainStoreSubPanel& Page(int i) { return *Store().subPanls.at(i); }
    // The owned picture of an owned train, the missing one of any other, never both.
    bool ShowsItsOwnership(const TrainUI& card) {
        const bool owned = Tovric::TrainsData::IsOwned(Data(), card.trainId);
        return Shown(card.ownedImag) == owned && Shown(card.unOwnImag) == !owned;
    }
    static bool AnyLayerShown(const TrainUI& card) { return Shown(card.ownedImag) || Shown(card.unOwnImag); }
    static bool LayersHidden(const TrainUI& card) { return !Shown(card.ownedImag) && !Shown(card.unOwnImag); }
    // Which pages are open now, as a string of 0s and 1s in pager order.
    std::string OpenPages() {
        std::string s;
        for (const auto& page : Store().subPanls) s += Shown(page.Get()) ? '1' : '0';
        return s;
    }
    void Drag(glm::vec2 from, glm::vec2 to) {
        auto t = std::make_shared<eng::InputTimeline>();
        t->Swipe(1, from, to, 8);
        eng::InputSystem::Current().AddBackend(t);
        Frames(12);
    }
};

TEST_F(TrainStoreTest, OpeningShowsTheFirstPageAndTheGoldAndHidesTheProgress) {
    OpenStore(275);
    EXPECT_TRUE(Shown(&Store()));
    EXPECT_EQ(Store().goldText->GetText(), "275");
    ASSERT_EQ(Store().subPanls.size(), 3u);
    EXPECT_EQ(OpenPages(), "100");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(static_cast<int>(Page(i).panelType), i) << "one page per kind of offer, in order";
        EXPECT_EQ(Page(i).trains.size(), 6u);
    }
    for (const auto& card : Page(0).trains) {
        EXPECT_TRUE(ShowsItsOwnership(*card)) << card->trainId;
        EXPECT_EQ(card->mAnimator->CurrentStateName(), "show");
        EXPECT_FALSE(Shown(card->pieceGo.Get()));
        EXPECT_TRUE(card->bgImag && card->pieceNumText && card->pieceImg);
    }
    for (const auto& display : Ui().battleProgressPanels) EXPECT_FALSE(Shown(display.Get()));

    Store().backToHomeBtn->OnClick().Invoke();
    EXPECT_FALSE(Shown(&Store()));
    EXPECT_TRUE(Shown(Ui().battleProgressPanels[0])) << "the stage display comes back";
}

TEST_F(TrainStoreTest, APageChangeReopensThePageInViewAndRefreshesTheGold) {
    OpenStore(10);
    Data().RefreshGold(20);
    Frames(5);
    EXPECT_EQ(Store().goldText->GetText(), "10") << "not refreshed while the store stays on a page";

    Store().scrollSnap->ChangePage(1);
    Frames(1);
    EXPECT_EQ(OpenPages(), "010");
    EXPECT_EQ(Store().goldText->GetText(), "20");
    for (const auto& card : Page(0).trains) EXPECT_TRUE(LayersHidden(*card));
    for (const auto& card : Page(1).trains) {
        EXPECT_TRUE(ShowsItsOwnership(*card));
        EXPECT_TRUE(Shown(card->pieceGo.Get())) << "the pieces page shows its counters";
        // A new player has no pieces of any train; a counter showing some would promise a reward
        // that is not there.
        EXPECT_EQ(card->pieceNumText->GetText(), "0/" + std::to_string(Tovric::TrainStore::PiecesPerTrain()));
    }

    // Back to the first page: it opens again and its cards replay their appear animation.
    Seconds(1.5f);
    for (const auto& card : Page(0).trains) card->mAnimator->ResetTrigger("show");
    Store().scrollSnap->ChangePage(0);
    Frames(1);
    EXPECT_EQ(OpenPages(), "100");
    for (const auto& card : Page(0).trains) {
        EXPECT_TRUE(ShowsItsOwnership(*card));
        EXPECT_EQ(card->mAnimator->CurrentStateName(), "show");
    }
}

TEST_F(TrainStoreTest, EveryCardOfTheStoreShowsATrainOfItsOwn) {
    OpenStore();
    // The same trains on every page would read as a catalogue not filled in yet.
    std::set<std::string> names;
    int cards = 0;
    for (const auto& page : Store().subPanls)
        for (const auto& card : page->trains) {
            const eng::SceneObject* name = card->GetObject()->FindChild("Name");
            ASSERT_NE(name, nullptr);
            names.insert(name->GetComponent<eng::Text>()->GetText());
            ++cards;
        }
    EXPECT_EQ(cards, 18);
    EXPECT_EQ(names.size(), 18u);
}

TEST_F(TrainStoreTest, ATargetPageOutsideTheListClosesEveryPage) {
    OpenStore();
    Store().scrollSnap->ChangePage(2);
    Frames(1);
    EXPECT_EQ(OpenPages(), "001");
    Store().subPanls.pop_back();
    Store().Refresh();
    EXPECT_EQ(OpenPages(), "00");
}

TEST_F(TrainStoreTest, ShowTrainsOpensSevenCardsThreeAtOnceThenThreeThenOneHalfASecondApart) {
    OpenStore();
    // A page of seven cards made for the test.
    eng::SceneObject* root = engine->CreateObject("Page7");
    root->SetActive(false);
    auto* page = root->AddComponent<TrainStoreSubPanel>();
    for (int i = 0; i < 7; ++i) {
        eng::SceneObject* o = engine->CreateObject("Card" + std::to_string(i), root);
        auto* card = o->AddComponent<TrainUI>();
        card->ownedImag = engine->CreateObject("Owned", o)->AddComponent<eng::Image>();
        card->unOwnImag = engine->CreateObject("Missing", o)->AddComponent<eng::Image>();
        page->trains.push_back(card);
    }
    root->SetActive(true);  // its Init closes every card
    for (const auto& card : page->trains) ASSERT_TRUE(LayersHidden(*card));
    auto shown = [&] {
        std::string s;
        for (const auto& card : page->trains) s += AnyLayerShown(*card) ? '1' : '0';
        return s;
    };
    page->ShowTrains();
    EXPECT_EQ(shown(), "1110000");
    Seconds(0.45f);
    EXPECT_EQ(shown(), "1110000");
    Seconds(0.1f);
    EXPECT_EQ(shown(), "1111110");
    Seconds(0.4f);
    EXPECT_EQ(shown(), "1111110");
    Seconds(0.1f);
    EXPECT_EQ(shown(), "1111111");
}

TEST_F(TrainStoreTest, EveryCardOfAPageComingIntoViewPopsInOnceWithTheOthers) {
    // How many times each card of a page enters its appear animation over the next 1.5 s.
    auto appearsOver = [&](int pageIndex) {
        std::vector<int> appears(6, 0);
        std::vector<std::string> last(6);
        for (int frame = 0; frame < 90; ++frame) {
            for (int i = 0; i < 6; ++i) {
                const std::string& state = Page(pageIndex).trains[i]->mAnimator->CurrentStateName();
                if (state == "show" && last[i] != "show") ++appears[i];
                last[i] = state;
            }
            Frames(1);
        }
        return appears;
    };
    OpenStore();
    EXPECT_EQ(appearsOver(0), std::vector<int>(6, 1)) << "no row pops in a second time";
    for (const auto& card : Page(0).trains) EXPECT_EQ(card->mAnimator->CurrentStateName(), "Idle");

    Store().scrollSnap->ChangePage(1);
    Frames(1);
    EXPECT_EQ(appearsOver(1), std::vector<int>(6, 1));
}

TEST_F(TrainStoreTest, ADragOnThePagerTurnsThePageWithItsDotsAndNeverStartsTheLevel) {
    OpenStore();
    auto* dots = Store().GetObject()->GetComponentInChildren<eng::PageDots>();
    ASSERT_NE(dots, nullptr);
    Drag({450, 480}, {90, 480});
    EXPECT_EQ(Store().scrollSnap->TargetPage(), 1);
    EXPECT_EQ(OpenPages(), "010");
    EXPECT_EQ(dots->mDots[1]->Color(), dots->mOnColor);
    EXPECT_FALSE(Battle().isGaming) << "the level behind the store stays in home mode";

    // With the store closed the same swipe over the level starts the run.
    Store().Close();
    Drag({450, 480}, {90, 480});
    EXPECT_TRUE(Battle().isGaming);
}

}  // namespace
