// The treasure chest: keys opening boxes, the rewards and when they are credited, the views the
// screen moves between, and every visit starting afresh.
#include "game/ui/TreasureChestPanel.h"

#include "engine/core/Random.h"
#include "engine/services/AdVideoOverlay.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerEvents.h"
#include "game/audio/AudioManager.h"
#include "game/persistence/TrainCatalog.h"
#include "game/persistence/TrainsData.h"
#include "game/ui/TreasureBoxUI.h"
#include "tests/game/ui/ScreenTest.h"

namespace {

using Tovric::TreasureBoxUI;
using Tovric::TreasureBoxUIStattus;

class TreasureChestTest : public test::ScreenTest {
protected:
    // The chest open over a held level with this many keys and this much gold.
    void OpenChest(int keys, int gold = 0) {
        Boot();
        HoldLevel();
        Data().RefreshKey(keys);
        Data().RefreshGold(gold);
        Chest().Open();
    }
    Tovric::TreasureChestPanel& Chest() { return *Ui().treasureChestPanel; }
    TreasureBoxUI& Box(int i) { return *Chest().boxes.at(i); }
    // A box that gave gold shows the amount over it until the next visit.
    bool GaveGold(int i) { return Box(i).goldRoot->ActiveInHierarchy() && Box(i).goldNum->GetText() == "100"; }
    int KeyIconsShown() {
        int n = 0;
        for (const auto& key : Chest().keys) n += Shown(key.image);
        return n;
    }
    // The gold as the save file on disk holds it: what a player who quits now keeps.
    static int SavedGold() {
        auto saved = Tovric::DataManager::LoadDataItemFullPath("Money", Tovric::DataManager::SavePath("Money.txt"));
        return std::stoi(Tovric::DataManager::GetDataItemInList("Gold", saved)->mValue);
    }
    // Long enough for every coin of a box to land.
    void UntilCoinsLand() { Seconds(TreasureBoxUI::kCoinFlightSeconds * 5 + 0.1f); }
    void ExpectView(bool hint, bool refill, bool next) {
        EXPECT_EQ(Shown(Chest().choosBoxTips), hint);
        EXPECT_EQ(Shown(Chest().btnGetKey), refill);
        EXPECT_EQ(Shown(Chest().btnBack), refill);
        EXPECT_EQ(Shown(Chest().btnNextLevel), next);
    }
};

TEST_F(TreasureChestTest, TheShippedChestHasNineBoxesThreeKeysAndFiveCoinsABox) {
    OpenChest(3);
    ASSERT_EQ(Chest().boxes.size(), 9u);
    ASSERT_EQ(Chest().keys.size(), 3u);
    for (const auto& box : Chest().boxes) {
        EXPECT_EQ(box->moveGolds.size(), 5u);
        EXPECT_TRUE(box->btn && box->clickEffect && box->boxImg && box->goldRoot && box->goldNum && box->trainRoot &&
                    box->trainImg);
    }
    EXPECT_TRUE(Chest().bestRewardCheck && Chest().goldNumText && Chest().goldTarget && Chest().animator);
    EXPECT_EQ(KeyIconsShown(), 3);
    ExpectView(true, false, false);
}

TEST_F(TreasureChestTest, AGoldBoxSavesItsGoldAtOnceAndTheTotalTakesItInWhenItsCoinsLand) {
    OpenChest(3, 40);
    eng::Random::Seed(7);
    Tap(Box(4).btn);
    ASSERT_TRUE(GaveGold(4)) << "seed 7 draws gold for the first box";
    EXPECT_EQ(Box(4).boxUIStattus, TreasureBoxUIStattus::Open);
    EXPECT_FALSE(Box(4).boxImg->Enabled());
    EXPECT_FALSE(Box(4).btn->Interactable());
    EXPECT_TRUE(Shown(Box(4).clickEffect));
    EXPECT_TRUE(Box(4).clickEffect->isPlaying());
    EXPECT_EQ(Data().Key(), 2) << "the key is spent at once";
    EXPECT_EQ(Data().Gold(), 140) << "the gold is the player's as soon as the box gives it";
    EXPECT_EQ(SavedGold(), 140) << "and saved: quitting while the coins fly keeps it";
    EXPECT_EQ(Chest().goldNumText->GetText(), "40") << "the total waits for the coins";
    EXPECT_TRUE(eng::Tween::IsTweening(TreasureBoxUI::kGoldMoveTweenId));
    for (const auto& coin : Box(4).moveGolds) EXPECT_TRUE(coin->ActiveSelf());

    // The coins leave one after another: after the first flight only the first has landed.
    Seconds(TreasureBoxUI::kCoinFlightSeconds + 0.02f);
    EXPECT_FALSE(Box(4).moveGolds[0]->ActiveSelf());
    EXPECT_TRUE(Box(4).moveGolds[1]->ActiveSelf());
    Seconds(TreasureBoxUI::kCoinFlightSeconds * 3);
    EXPECT_EQ(Chest().goldNumText->GetText(), "40");
    EXPECT_EQ(KeyIconsShown(), 3) << "the screen shows the spent key with the gold";

    Seconds(TreasureBoxUI::kCoinFlightSeconds + 0.05f);
    EXPECT_EQ(Data().Gold(), 140);
    EXPECT_EQ(Chest().goldNumText->GetText(), "140");
    EXPECT_EQ(KeyIconsShown(), 2);
    for (const auto& coin : Box(4).moveGolds) EXPECT_FALSE(coin->ActiveSelf());
}

TEST_F(TreasureChestTest, BoxesFlyingTogetherEachAddToTheTotalAsTheyLandWhateverRefreshesMeanwhile) {
    OpenChest(3, 40);
    eng::Random::Seed(7);
    Tap(Box(0).btn);
    Seconds(TreasureBoxUI::kCoinFlightSeconds * 2);
    Tap(Box(1).btn);
    ASSERT_TRUE(GaveGold(0) && GaveGold(1));
    EXPECT_EQ(SavedGold(), 240);
    // A refresh while both are in the air (as a train box or a refill does) shows neither yet.
    Chest().Refresh();
    EXPECT_EQ(Chest().goldNumText->GetText(), "40");

    Seconds(TreasureBoxUI::kCoinFlightSeconds * 3 + 0.05f);
    EXPECT_EQ(Chest().goldNumText->GetText(), "140") << "the first box's coins are in";
    Seconds(TreasureBoxUI::kCoinFlightSeconds * 2);
    EXPECT_EQ(Chest().goldNumText->GetText(), "240");
    EXPECT_EQ(Data().Gold(), 240);
}

TEST_F(TreasureChestTest, ThreeKeysOpenThreeBoxesThenRefillOrBackAndAWatchedRefillGivesExactlyThree) {
    OpenChest(3);
    int gold = 0;
    for (int i = 0; i < 3; ++i) {
        Tap(Box(i).btn);
        gold += GaveGold(i) ? 100 : 0;
    }
    UntilCoinsLand();
    EXPECT_EQ(Data().Key(), 0);
    EXPECT_EQ(Data().Gold(), gold);
    EXPECT_EQ(KeyIconsShown(), 0);
    ExpectView(false, true, false);

    // Out of keys a tap on a closed box or on an open one does nothing.
    Tap(Box(5).btn);
    Box(0).OnClick();
    EXPECT_EQ(Box(5).boxUIStattus, TreasureBoxUIStattus::Closed);
    EXPECT_EQ(Data().Key(), 0);
    Seconds(1.2f);
    EXPECT_EQ(Data().Gold(), gold);

    // Without a video to watch there are no keys, and the player is told so.
    Tap(Chest().btnGetKey);
    EXPECT_EQ(Data().Key(), 0);
    EXPECT_TRUE(Overlay().mNoVideoRoot->ActiveSelf());
    EXPECT_TRUE(Chest().btnGetKey->Interactable()) << "it may be tried again";
    Overlay().Off();

    Chest().OnKeyVideoRewarded();
    EXPECT_EQ(Data().Key(), 3);
    EXPECT_EQ(KeyIconsShown(), 3);
    ExpectView(true, false, false);
}

TEST_F(TreasureChestTest, TheLastClosedBoxAlwaysGivesTheTrainAndLeadsToTheNextLevel) {
    OpenChest(3);
    int goldBoxes = 0;
    for (int i = 0; i < 8; ++i) {
        if (Data().Key() == 0) Chest().OnKeyVideoRewarded();
        Tap(Box(i).btn);
        goldBoxes += GaveGold(i);
    }
    UntilCoinsLand();
    EXPECT_EQ(Data().Gold(), 100 * goldBoxes);
    EXPECT_FALSE(Shown(Chest().btnNextLevel));
    if (Data().Key() == 0) Chest().OnKeyVideoRewarded();
    Tap(Box(8).btn);
    // A train box marks the screen at once: no flight to wait for.
    EXPECT_FALSE(GaveGold(8));
    EXPECT_TRUE(Shown(Box(8).trainRoot)) << "the box shows it gave the train";
    for (int i = 0; i < 8; ++i) EXPECT_NE(GaveGold(i), Shown(Box(i).trainRoot)) << "box " << i;
    EXPECT_TRUE(Chest().hasGetBestReward);
    EXPECT_TRUE(Shown(Chest().bestRewardCheck));
    EXPECT_TRUE(Shown(Chest().btnNextLevel));
    EXPECT_FALSE(Shown(Chest().btnBack));
    EXPECT_FALSE(Shown(Chest().btnGetKey));

    // On to the next level, through the stage win panel's way on.
    Tap(Chest().btnNextLevel);
    EXPECT_FALSE(Shown(&Chest()));
    UntilLevelLoaded();
    EXPECT_TRUE(HomeShown());
}

TEST_F(TreasureChestTest, ABoxThatGaveTheTrainShowsThatTrainInItsColoursAsTheBestRewardDoes) {
    OpenChest(3);
    const auto chestTrains = Tovric::TrainCatalog::OnPage(Tovric::TrainStoreSubPanelType::TreasureChest);
    ASSERT_GE(chestTrains.size(), 3u);
    // The first chest train is already the player's: the chest gives the second, then the third.
    Tovric::TrainsData::Own(Data(), chestTrains[0]->id);
    for (size_t visit : {1u, 2u}) {
        Data().RefreshKey(3);
        Chest().Open();
        const Tovric::TrainInfo& train = *chestTrains[visit];
        EXPECT_EQ(Chest().bestRewardImg->Color(), train.look.headBody) << "announced: " << train.id;
        TreasureBoxUI& box = Box(static_cast<int>(visit));
        box.GetTrain();
        EXPECT_TRUE(Shown(box.trainImg));
        EXPECT_EQ(box.trainImg->Color(), train.look.headBody) << train.id;
        // The best reward keeps showing the train just won, under its name.
        EXPECT_EQ(Chest().bestRewardImg->Color(), train.look.headBody) << train.id;
        EXPECT_EQ(Chest().bestRewardText->GetText(), train.name + " is yours!");
        Chest().Close();
    }
}

TEST_F(TreasureChestTest, WithEveryChestTrainOwnedTheTrainsBoxGivesGoldAndPromisesNoTrain) {
    OpenChest(3);
    for (const Tovric::TrainInfo* train : Tovric::TrainCatalog::OnPage(Tovric::TrainStoreSubPanelType::TreasureChest))
        Tovric::TrainsData::Own(Data(), train->id);
    const auto owned = Tovric::TrainsData::Owned(Data());
    Chest().Open();
    EXPECT_EQ(Chest().bestRewardText->GetText(), Tovric::TreasureChestPanel::kAllChestTrainsOwned);
    EXPECT_TRUE(Shown(Chest().bestRewardCheck)) << "nothing left to find reads as done";

    // Not even the one-in-a-hundred draw finds a train.
    for (int i = 0; i < 1000; ++i) {
        Tovric::TreasureRewardType type = Tovric::TreasureRewardType::Train;
        int num = 0;
        Chest().GetReward(type, num);
        ASSERT_EQ(type, Tovric::TreasureRewardType::Gold);
        ASSERT_EQ(num, 100);
    }
    for (int i = 0; i < 9; ++i) {
        if (Data().Key() == 0) Chest().OnKeyVideoRewarded();
        Tap(Box(i).btn);
        EXPECT_TRUE(GaveGold(i)) << "box " << i;
        EXPECT_FALSE(Shown(Box(i).trainRoot)) << "box " << i << " shows no NEW train tag";
    }
    UntilCoinsLand();
    EXPECT_EQ(Data().Gold(), 900) << "the last box's gold is the player's too";
    EXPECT_EQ(Chest().goldNumText->GetText(), "900");
    EXPECT_EQ(Tovric::TrainsData::Owned(Data()), owned);
    EXPECT_TRUE(Shown(Chest().btnNextLevel));
    EXPECT_EQ(Chest().bestRewardText->GetText(), Tovric::TreasureChestPanel::kAllChestTrainsOwned);
}

TEST_F(TreasureChestTest, ADrawOfNinetyNineGivesTheTrainAndOtherwiseGold) {
    OpenChest(3);
    // Over many draws the train turns up about once in a hundred boxes that are not the last.
    Tap(Box(0).btn);
    int trains = 0;
    for (int i = 0; i < 10000; ++i) {
        Tovric::TreasureRewardType type = Tovric::TreasureRewardType::Gold;
        int num = 0;
        Chest().GetReward(type, num);
        if (type == Tovric::TreasureRewardType::Train) {
            ++trains;
            EXPECT_EQ(num, 1);
        } else {
            EXPECT_EQ(num, 100);
        }
    }
    EXPECT_GT(trains, 50);
    EXPECT_LT(trains, 160);
}

TEST_F(TreasureChestTest, AReopenedChestShowsEveryBoxClosedAndTheMarkCleared) {
    OpenChest(3);
    Tap(Box(2).btn);
    Box(3).GetTrain();
    EXPECT_TRUE(Shown(Chest().bestRewardCheck));
    UntilCoinsLand();
    Chest().Close();

    Data().RefreshKey(3);
    Chest().Open();
    EXPECT_FALSE(Chest().hasGetBestReward);
    EXPECT_FALSE(Shown(Chest().bestRewardCheck));
    for (const auto& box : Chest().boxes) {
        EXPECT_EQ(box->boxUIStattus, TreasureBoxUIStattus::Closed);
        EXPECT_TRUE(box->boxImg->Enabled());
        EXPECT_TRUE(box->btn->Interactable());
        EXPECT_FALSE(Shown(box->clickEffect));
        EXPECT_FALSE(box->goldRoot->ActiveInHierarchy());
        EXPECT_FALSE(Shown(box->trainRoot));
        for (const auto& coin : box->moveGolds) {
            EXPECT_FALSE(coin->ActiveSelf());
            EXPECT_EQ(coin->GetTransform().LocalPosition(), glm::vec3(0));
        }
    }
    ExpectView(true, false, false);
}

// The refill is paid for with a video: only a video watched to its end fills the keys, and the
// button takes no second tap while one plays.
class KeyVideoTest : public TreasureChestTest {
protected:
    void SetUp() override {
        TreasureChestTest::SetUp();
        ServeVideos(1);
    }
    // Out of keys on a fresh visit, with the key video loaded.
    void OutOfKeys() {
        OpenChest(0);
        UntilVideoLoaded(Tovric::AdManager::AdPurpose::For_Key);
        ASSERT_TRUE(Shown(Chest().btnGetKey));
    }
    // Frames, with the network's thread given time, until `done`.
    template <class Done>
    void Until(Done done) {
        for (int frame = 0; frame < 600 && !done(); ++frame) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
};

TEST_F(KeyVideoTest, AVideoWatchedToItsEndRefillsTheKeys) {
    OutOfKeys();
    Tap(Chest().btnGetKey);
    ASSERT_EQ(engine->FindObjectsOfType<eng::AdVideoOverlay>().size(), 1u) << "the video plays";
    EXPECT_FALSE(Chest().btnGetKey->Interactable());
    EXPECT_EQ(Data().Key(), 0) << "nothing before the video is watched";
    Until([&] { return Data().Key() == 3; });
    EXPECT_EQ(Data().Key(), 3);
    EXPECT_EQ(KeyIconsShown(), 3);
    ExpectView(true, false, false);
}

TEST_F(KeyVideoTest, AVideoLeavesTheMusicOffWhenThePlayerSwitchedItOff) {
    OutOfKeys();
    eng::AudioSource& music = *Tovric::AudioManager::Require().mBGMAudio;
    ASSERT_TRUE(music.IsPlaying());
    Tovric::AudioManager::Require().SetMusicOn(false);  // as the settings' Music switch does
    Tap(Chest().btnGetKey);
    Until([&] { return Data().Key() == 3 && Chest().btnGetKey->Interactable(); });
    ASSERT_TRUE(Chest().btnGetKey->Interactable()) << "the video has closed";
    Seconds(1);
    EXPECT_FALSE(music.IsPlaying());
    Tovric::AudioManager::Require().SetMusicOn(true);
    EXPECT_TRUE(music.IsPlaying()) << "the switch still brings it back";
}

TEST_F(KeyVideoTest, AVideoGivesTheMusicBackAtTheLevelItPlayedAtBefore) {
    OutOfKeys();
    Tovric::AudioManager& audio = Tovric::AudioManager::Require();
    eng::AudioSource& music = *audio.mBGMAudio;
    ASSERT_TRUE(music.IsPlaying());
    const float shipped = audio.MusicVolume();
    ASSERT_LT(shipped, 1.0f) << "the shipped music plays below full volume";
    for (float level : {shipped, 0.7f}) {
        audio.SetMusicVolume(level);
        Tap(Chest().btnGetKey);
        Until([&] { return Data().Key() == 3 && Chest().btnGetKey->Interactable(); });
        ASSERT_TRUE(Chest().btnGetKey->Interactable()) << "the video has closed";
        Seconds(1);
        EXPECT_FLOAT_EQ(music.Volume(), level) << "not louder after the video";
        EXPECT_TRUE(music.IsPlaying());
        // Out of keys again, for the next video.
        Data().RefreshKey(0);
        Chest().Refresh();
        UntilVideoLoaded(Tovric::AdManager::AdPurpose::For_Key);
    }
}

TEST_F(KeyVideoTest, AVideoClosedEarlyGivesNoKeysAndTheOfferStands) {
    OutOfKeys();
    Tap(Chest().btnGetKey);
    auto overlays = engine->FindObjectsOfType<eng::AdVideoOverlay>();
    ASSERT_EQ(overlays.size(), 1u);
    overlays[0]->Close();
    Until([&] { return Chest().btnGetKey->Interactable(); });
    Seconds(1.5f);
    EXPECT_EQ(Data().Key(), 0);
    EXPECT_TRUE(Chest().btnGetKey->Interactable());
    ExpectView(false, true, false);
}

}  // namespace
