// The result panels: the continue offer, the continue video, the stage win buttons, the gold
// collection, and leaving for the next level or trying again.
#include "game/ui/BattleResultPanel.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "engine/base/Prefs.h"
#include "engine/base/Settings.h"
#include "engine/input/InputSystem.h"
#include "engine/services/AdVideoOverlay.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerEvents.h"
#include "game/audio/AudioManager.h"
#include "game/flow/GameManager.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/TrainNodeHead.h"
#include "game/persistence/TrainCatalog.h"
#include "game/persistence/TrainsData.h"
#include "game/services/ADItem.h"
#include "game/services/AdManager.h"
#include "game/shell/EventManager.h"
#include "game/shell/RunEvents.h"
#include "game/stage/StageReward.h"
#include "game/store/TrainStore.h"
#include "game/ui/ContinueVideoWait.h"
#include "game/ui/FailProgress.h"
#include "tests/game/ui/ScreenTest.h"

namespace {

using Tovric::BattleResultType;
using Tovric::BattleStageType;

// Shared by the tests below: the accessors look the panels up through Ui() at each call instead of
// keeping pointers, and the helpers drive a run by calling the battle and the controller directly.
// Tests of single panel steps call Fail() or WinAnimationFinish() on the battle; those that need
// the reward paid go through the controller's OnCollected().
class ResultPanelTest : public test::ScreenTest {
protected:
    // These tests are about the panels, not about what the level's train meets.
    void Boot() {
        // This Boot hides the base one, so the tests get a held level without asking. The base has
        // to run first, since there is no level to hold before it.
        ScreenTest::Boot();
        HoldLevel();
    }
    Tovric::BattleResultPanel& Fail() { return *Ui().failPanel; }
    Tovric::BattleResultPanel& StageWin() { return *Ui().stageWinPanel; }
    Tovric::BattleResultPanel& GoldWin() { return *Ui().goldWinPanel; }

    // How many sources play this clip now.
    static int Playing(const std::string& clip) {
        // A source counts only while it is in use and its clip has exactly this path; each match
        // adds one, so the same clip on two sources gives 2.
        int n = 0;
        for (const auto& s : Tovric::AudioManager::Require().mAudioList)
            n += s->mIsInUse && s->mAudioSource->Clip().Path() == clip;
        return n;
    }
    // The rate is written before Fail(), because the panel decides while opening whether to offer
    // the continue: 0 gives no offer, 100 gives one. OnBattleStart() leaves a score already added
    // alone, which tests that call AddScore before Crash depend on.
    void Crash(int resurrectionRate) {
        Table().mResurrectionPageRate = resurrectionRate;
        Battle().OnBattleStart();
        Battle().Fail();
    }
    // Loads the level of this kind in place of the one now loaded.
    void SwitchLevel(BattleStageType kind) {
        // The kind is set inside the callback, between unloading the old level and loading the new
        // one, so the load already picks its scene by the new kind.
        Tovric::GameManager::Require().UnloadBattle([kind] {
            Tovric::BattleTable::Require().mStageType = kind;
            Tovric::GameManager::Require().LoadBattleLogic();
        });
        Overlay().On(Tovric::LoadingSubType::CircleWait);
        UntilLevelLoaded();
        // The hold made in Boot was on the level just unloaded; the new one needs its own.
        HoldLevel();
    }
    std::string Loaded() const { return Table().GetLoadedSceneName(); }
    // The level won as play wins it: the last point collected, the celebration, the panel.
    void WinLevel() {
        // The score must have reached the pass score before OnCollected(), which is where the
        // controller finds the level won. The second and a half covers the celebration and the
        // panel coming in, with the new key already in its slot.
        Battle().OnBattleStart();
        Battle().AddScore(Table().mPassScore);
        Tovric::PlayerController::mInstance->OnCollected();
        Seconds(1.5f);
    }
    // The key slots of the stage win panel as pictures, 'k' for a key and '-' for an empty slot.
    std::string KeySlots() {
        // Slots are read in their order in the panel, each compared with its own key picture, so
        // two keys give "kk-". A picture other than the slot's own reads as empty.
        std::string s;
        for (const auto& slot : StageWin().keySlots) s += slot.image->Picture() == slot.own ? 'k' : '-';
        return s;
    }
};

TEST_F(ResultPanelTest, WithoutTheContinueOfferTheFailPanelOpensOnTheRetry) {
    Boot();
    Crash(0);
    EXPECT_TRUE(Shown(Fail().btnTryAgain));
    EXPECT_FALSE(Shown(Fail().btnContinue));
    EXPECT_FALSE(Shown(Fail().btnNotContinue));
    // There is nothing to choose between, so no countdown runs and its objects stay hidden.
    EXPECT_FALSE(Fail().WaitingForClick());
    for (const auto& go : Fail().failWaitingGos) EXPECT_FALSE(go->ActiveSelf());
    EXPECT_EQ(Playing("audio/button_click.wav"), 1);
}

TEST_F(ResultPanelTest, WithRate100TheContinueOfferAlwaysShows) {
    Boot();
    // The offer depends on a rate, so one run would prove little: a rate wrongly acting as 90
    // would still pass a single run nine times in ten, but twenty in a row only about 12% of the
    // time. Each Crash also reopens the panel over the one before.
    for (int run = 0; run < 20; ++run) {
        Crash(100);
        ASSERT_TRUE(Fail().WaitingForClick());
        EXPECT_TRUE(Shown(Fail().btnContinue));
        EXPECT_TRUE(Shown(Fail().btnNotContinue));
        EXPECT_FALSE(Shown(Fail().btnTryAgain));
        for (const auto& go : Fail().failWaitingGos) EXPECT_TRUE(go->ActiveSelf());
    }
    // Turning the offer down swaps the buttons within the call, with no frame in between.
    Fail().OnClickNotContinue();
    EXPECT_TRUE(Shown(Fail().btnTryAgain));
    EXPECT_FALSE(Shown(Fail().btnContinue));
}

TEST_F(ResultPanelTest, OnceOnlyTheRetryIsLeftThePanelShowsHowFarTheRunGot) {
    Boot();
    HoldLevel();
    const int pass = Table().mPassScore;
    // Keeps pass / 3 at least 1 and the later addition above zero, so both scores lie strictly
    // between nothing and the pass score.
    ASSERT_GT(pass, 3);
    Table().mResurrectionPageRate = 100;
    Battle().OnBattleStart();
    Battle().AddScore(pass / 3);
    Battle().Fail();
    // The progress display follows the panel's state in its frame update, so a frame is run before
    // each look at it.
    Frames(1);
    auto* progress = Fail().GetObject()->GetComponentInChildren<Tovric::FailProgress>(true);
    ASSERT_NE(progress, nullptr);
    EXPECT_FALSE(Shown(progress->mContent)) << "not while the continue offer stands";

    Fail().OnClickNotContinue();
    Frames(1);
    ASSERT_TRUE(Shown(progress->mContent));
    // Uses the same whole-number division as the score added above. With a pass score of 8 the run
    // has 2 points, the bar stands at 0.25 and the text says 25%.
    const float rate = float(pass / 3) / float(pass);
    EXPECT_FLOAT_EQ(progress->mBar->FillAmount(), rate);
    EXPECT_EQ(progress->mText->GetText(),
              "You cleared " + std::to_string(int(std::floor(rate * 100))) + "% of the level");

    // One short of the pass score has not cleared the whole level.
    Battle().AddScore(pass - pass / 3 - 1);
    // The score is now pass - 1. Rounding down is what keeps "100%" away: 299 of 300 is 99.67%,
    // which rounding to the nearest would show as 100.
    Frames(1);
    EXPECT_EQ(progress->mText->GetText().find("100%"), std::string::npos) << progress->mText->GetText();
}

TEST_F(ResultPanelTest, NoVideoShowsTheTipUntilTheWatchdogHidesIt) {
    Boot();
    Crash(100);
    // This fixture serves no videos, so the tap leads to the notice instead of an ad. The tap also
    // ends the countdown, and it stays ended after the notice is gone.
    Fail().OnClickContinue();
    EXPECT_FALSE(Fail().WaitingForClick());
    EXPECT_TRUE(Overlay().mNoVideoRoot->ActiveSelf());
    EXPECT_TRUE(eng::Tween::IsTweening(Tovric::BattleResultPanel::kContinueWatchdogId));
    // The two waits bracket the watchdog's five seconds: the overlay is still up at 4.9 and gone
    // at 5.1.
    Seconds(4.9f);
    EXPECT_TRUE(Overlay().GetObject()->ActiveSelf());
    Seconds(0.2f);
    EXPECT_FALSE(Overlay().GetObject()->ActiveSelf());
    // Back to the choice, which no longer makes itself.
    EXPECT_TRUE(Shown(Fail().btnContinue));
    EXPECT_TRUE(Shown(Fail().btnNotContinue));
    EXPECT_FALSE(Fail().WaitingForClick());
}

TEST_F(ResultPanelTest, VideoClosedEarlyLeavesTheChoice) {
    Boot();
    Crash(100);
    Fail().OnClickContinue();
    // With no video to close, the cancel callback is called by hand. It has to take the overlay
    // down itself, as no time passes here for the watchdog to do it.
    Fail().OnContinueVideoCancel();
    EXPECT_FALSE(Overlay().GetObject()->ActiveSelf());
    EXPECT_TRUE(Shown(Fail().btnContinue));
    EXPECT_TRUE(Shown(Fail().btnNotContinue));
    EXPECT_FALSE(Shown(Fail().btnTryAgain));
    EXPECT_FALSE(Fail().WaitingForClick());
}

TEST_F(ResultPanelTest, VideoSucceedingAfterTheWatchdogStillContinuesTheRun) {
    Boot();
    Battle().OnBattleStart();
    Battle().AddScore(23);
    // Starts the battle a second time with 23 points already on the board; the score check at the
    // end relies on them surviving both this and the continue.
    Crash(100);
    auto* head = Tovric::PlayerController::mInstance->mTrainHead.Get();
    // Crash() goes through the battle and not the controller, so the smoke is started by hand;
    // otherwise the check that it stops could pass without anything having been stopped.
    head->mSmokeParticle->Play();
    Fail().OnClickContinue();
    // Past the five-second watchdog, so the success below arrives when the panel has already
    // stopped waiting for it.
    Seconds(5.5f);
    ASSERT_FALSE(Overlay().GetObject()->ActiveSelf());

    Fail().OnContinueVideoSuccess();
    EXPECT_FALSE(Shown(&Fail()));
    EXPECT_TRUE(Shown(Ui().homePanel));
    EXPECT_FALSE(Shown(Ui().homePanel->startBtn)) << "in-game mode";
    EXPECT_FALSE(Overlay().GetObject()->ActiveSelf());
    EXPECT_FALSE(head->mSmokeParticle->isPlaying()) << "the crash effects stop";
    EXPECT_EQ(Battle().GetCurrentScore(), 23) << "the run keeps its score";
    EXPECT_TRUE(Shown(Ui().battleProgressPanels[0]));
    // A search from the end limited to position 0 is a test for how the text starts; what follows
    // the slash is left open.
    EXPECT_EQ(Ui().battleProgressPanels[0]->gameProgressText->GetText().rfind("23/", 0), 0u);
}

// A paid continue and a retry announce themselves where they used to call the controller and
// the scene flow by name: the probe, listening after the game's own listeners, sees each
// moment's reactions done and the panel's later steps not yet.
TEST_F(ResultPanelTest, AContinueAndARetryAreAnnouncedBetweenTheStepsTheyUsedToCallIn) {
    Boot();
    std::vector<std::string> seen;
    // Added after Boot, so the events of the first load are not in the list.
    auto* probe = engine->CreateObject("probe")->AddComponent<Tovric::EventManager>();
    auto* head = Tovric::PlayerController::mInstance->mTrainHead.Get();
    Tovric::EventManager::Listen<Tovric::RunReady>(probe, [&](const Tovric::RunReady&) { seen.push_back("ready"); });
    Tovric::EventManager::Listen<Tovric::RunContinued>(probe, [&](const Tovric::RunContinued&) {
        seen.push_back("continued");
        EXPECT_FALSE(Shown(&Fail()));
        EXPECT_FALSE(Overlay().GetObject()->ActiveSelf()) << "the waiting circle is off first";
        EXPECT_FALSE(head->mSmokeParticle->isPlaying()) << "the controller put the train back";
        EXPECT_TRUE(Shown(Ui().homePanel->startBtn)) << "in-game mode comes after";
    });
    // Raised by the retry further down, where a score of 3 has been added first, so a result score
    // of 0 here means it really was reset.
    Tovric::EventManager::Listen<Tovric::LevelLeft>(probe, [&](const Tovric::LevelLeft& e) {
        seen.push_back(e.again ? "again" : "next");
        EXPECT_FALSE(Shown(&Fail()));
        EXPECT_TRUE(Overlay().GetObject()->ActiveSelf()) << "the waiting circle covers the reload";
        EXPECT_EQ(Battle().battleResult->ResultScore, 0) << "the record was started afresh first";
    });

    Crash(100);
    head->mSmokeParticle->Play();
    Fail().OnContinueVideoSuccess();
    // The probe saw this button still shown during the announcement; by the time the success call
    // returns, the panel has gone on to in-game mode and hidden it.
    EXPECT_FALSE(Shown(Ui().homePanel->startBtn));
    Battle().OnBattleStart();
    Battle().AddScore(3);
    Battle().Fail();
    Fail().OnClickNotContinue();
    // Taken before the retry, since the scene is unloaded and loaded again before the comparison.
    const std::string level = Loaded();
    Fail().OnClickReTry();
    UntilLevelLoaded();
    EXPECT_EQ(Loaded(), level);
    // The whole list is compared, so a moment announced twice, left out or out of order fails the
    // test.
    EXPECT_EQ(seen, (std::vector<std::string>{"ready", "continued", "again", "ready"}));
}

TEST_F(ResultPanelTest, AfterAContinueAKeyStartsTheTrainAgainButNotWhileTheFailPanelIsUp) {
    Boot();
    // Down and up each get a frame of their own, so the second press arrives as a new key press
    // and not as one still held.
    auto press = [this](eng::Key key) {
        eng::InputSystem::Current().Push(eng::InputEvent::KeyDown(key));
        Frames(1);
        eng::InputSystem::Current().Push(eng::InputEvent::KeyUp(key));
        Frames(1);
    };
    Crash(100);
    press(eng::Key::UpArrow);
    EXPECT_FALSE(Battle().isGaming) << "the fail panel is deciding; keys do not play under it";
    Fail().OnContinueVideoSuccess();
    // The continue puts the run back but does not start it; it waits for the player's first input.
    ASSERT_FALSE(Battle().isGaming);
    press(eng::Key::UpArrow);
    EXPECT_TRUE(Battle().isGaming) << "the key restarts the run, as a swipe does";
    EXPECT_TRUE(Tovric::PlayerController::mInstance->PlayerTrain().IsActive);
}

TEST_F(ResultPanelTest, StageWinOffersTheChestOnlyWithThreeKeys) {
    Boot();
    for (int keys = 0; keys <= 3; ++keys) {
        Data().RefreshKey(keys);
        Table().mStageNo = 5;  // the win has already counted on to the next stage
        Battle().OnBattleStart();
        // Opens the panel without going through the reward, so the key count stays as set. Were a
        // key paid here, the round with 2 keys would already show the chest.
        Battle().WinAnimationFinish();
        EXPECT_EQ(Shown(StageWin().btnTreasureChest), keys == 3) << keys;
        EXPECT_EQ(Shown(StageWin().btnNextLevel), keys < 3) << keys;
        EXPECT_FALSE(Shown(StageWin().btnNewUnlock));
        EXPECT_FALSE(Shown(StageWin().btnGetGold));
        // The panel names the stage just won, one below the number already counted on: 5 - 1 = 4.
        EXPECT_EQ(StageWin().levelText->GetText(), "Level 4");
        EXPECT_EQ(StageWin().animator->IsTriggerSet("showTR"), keys == 3) << keys;
        EXPECT_EQ(StageWin().animator->IsTriggerSet("show"), keys < 3) << keys;
        // A trigger stays set until something clears it. Without the resets, "show" from the round
        // with 2 keys would still be set in the round with 3, where it must not be.
        StageWin().animator->ResetTrigger("show");
        StageWin().animator->ResetTrigger("showTR");
    }
}

TEST_F(ResultPanelTest, TheWinBadgeShowsTheTrainThePlayerRunsInItsColours) {
    Boot();
    const Tovric::TrainInfo& first = Tovric::TrainCatalog::First();
    const Tovric::TrainInfo& other = *Tovric::TrainCatalog::Find("night_owl");
    // The colours have to differ, or a badge that never changed would pass both rounds.
    ASSERT_NE(first.look.headBody, other.look.headBody);
    ASSERT_TRUE(StageWin().trainBadge);
    // The first train of the catalog comes second, so the badge must change to the other train's
    // colour and then back again.
    for (const Tovric::TrainInfo* train : {&other, &first}) {
        Tovric::TrainsData::Own(Data(), train->id);
        Tovric::TrainsData::Select(Data(), train->id);
        Table().mStageNo = 5;
        Battle().OnBattleStart();
        Battle().WinAnimationFinish();
        EXPECT_EQ(StageWin().trainBadge->Color(), train->look.headBody) << train->id;
        StageWin().Close();
    }
}

TEST_F(ResultPanelTest, ChestScreenComesBackToTheNextLevel) {
    Boot();
    Data().RefreshKey(3);
    // WinAnimationFinish() alone does not move the stage number on, and the level loaded after the
    // chest screen is checked to be stage 2.
    Table().NextStage();  // as the win does
    Battle().WinAnimationFinish();
    Tap(StageWin().btnTreasureChest);
    EXPECT_FALSE(Shown(&StageWin()));
    ASSERT_TRUE(Shown(Ui().treasureChestPanel));
    // Out of keys, the player leaves by the back button.
    Data().RefreshKey(0);
    // The keys were changed in the data behind the panel's back, so it is refreshed before its
    // back button is used.
    Ui().treasureChestPanel->Refresh();
    Tap(Ui().treasureChestPanel->btnBack);
    EXPECT_FALSE(Shown(Ui().treasureChestPanel));
    UntilLevelLoaded();
    EXPECT_EQ(Loaded(), "Stage_2");
    EXPECT_TRUE(HomeShown());
}

TEST_F(ResultPanelTest, DelayInvokeRunsItsActionAfterTheDelay) {
    Boot();
    int runs = 0;
    StageWin().Open();
    StageWin().DelayInvoke(0.5f, [&] { ++runs; });
    // An empty action is allowed. Its delay runs out within the first wait below, so calling it
    // blindly would show up there.
    StageWin().DelayInvoke(0.1f, nullptr);
    // Looks at 0.45 and 0.55 seconds, on either side of the 0.5 second delay, and expects a single
    // run.
    Seconds(0.45f);
    EXPECT_EQ(runs, 0);
    Seconds(0.1f);
    EXPECT_EQ(runs, 1);
}

TEST_F(ResultPanelTest, GoldCollectionPaysOnceBeforeTheCoinsFlyThenMovesOn) {
    Boot();
    SwitchLevel(BattleStageType::Gold);
    ASSERT_EQ(Loaded(), "Gold_1");
    // A total other than zero keeps the two texts apart: 12 is what the run earned, 100 what the
    // player had before it is paid.
    Data().RefreshGold(100);
    Battle().OnBattleStart();
    Battle().AddScore(12);
    Battle().WinAnimationFinish();
    ASSERT_TRUE(Shown(&GoldWin()));
    EXPECT_EQ(GoldWin().getGoldNumText->GetText(), "12");
    EXPECT_EQ(GoldWin().totalGoldNumText->GetText(), "100");

    Tap(GoldWin().btnGoldNoThanks);
    Tap(GoldWin().btnGoldNoThanks);  // a double tap pays once
    Tap(GoldWin().btnGetGold);
    // 100 + 12, paid once; a second payment from the double tap would give 124.
    EXPECT_EQ(Data().Gold(), 112);
    // Read back from the file and not from the data in memory, which would show 112 whether or not
    // it had been saved.
    auto saved = Tovric::DataManager::LoadDataItemFullPath("Money", Tovric::DataManager::SavePath("Money.txt"));
    EXPECT_EQ(Tovric::DataManager::GetDataItemInList("Gold", saved)->mValue, "112") << "saved before the coins fly";
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(eng::Tween::IsTweening("get_gold" + std::to_string(i))) << i;

    // The total on screen lags behind the data on purpose of the coins: it still says 100 at 1.2
    // seconds and changes by 1.4, although the 112 were stored at the tap.
    Seconds(1.2f);
    EXPECT_EQ(GoldWin().totalGoldNumText->GetText(), "100");
    Seconds(0.2f);
    EXPECT_EQ(GoldWin().totalGoldNumText->GetText(), "112") << "when the first coin lands";
    EXPECT_EQ(Playing("audio/gold_pickup.wav"), 5);
    // The unload is followed through the log: not there at 1.4 seconds, there at 2.4.
    EXPECT_FALSE(Logged("【卸载场景】Gold_1"));
    Seconds(1.0f);
    EXPECT_TRUE(Logged("【卸载场景】Gold_1")) << "a second after the last coin";
    EXPECT_FALSE(Shown(&GoldWin()));
    UntilLevelLoaded();
    // The kind was cleared, and after a gold stage the normal stage that was due comes.
    EXPECT_EQ(Loaded(), "Stage_1");
    EXPECT_TRUE(HomeShown());
}

TEST_F(ResultPanelTest, VideoCollectionPaysFiveTimesTheRunScore) {
    Boot();
    SwitchLevel(BattleStageType::Gold);
    Data().RefreshGold(0);
    Battle().AddScore(9);
    Battle().WinAnimationFinish();
    // The argument is the multiplier. Calling the handler directly leaves the video out: 9 points
    // times 5 on an empty purse make 45.
    GoldWin().OnClickGetGold(5);
    EXPECT_EQ(Data().Gold(), 45);
    EXPECT_FALSE(GoldWin().btnGetGold->Interactable());
    // Long enough for the coins to land and the panel to leave by itself; no button is pressed to
    // move on.
    Seconds(2.5f);
    UntilLevelLoaded();
    // A new gold win opens both buttons again.
    SwitchLevel(BattleStageType::Gold);
    Battle().WinAnimationFinish();
    EXPECT_TRUE(GoldWin().btnGetGold->Interactable());
    EXPECT_TRUE(GoldWin().btnGoldNoThanks->Interactable());
}

TEST_F(ResultPanelTest, RetryKeepsTheStageKindAndNextLevelDecidesAfresh) {
    Boot();
    SwitchLevel(BattleStageType::Gold);
    Crash(0);
    Tap(Fail().btnTryAgain);
    EXPECT_TRUE(Overlay().mCircleRoot->ActiveSelf());
    // The score is cleared as soon as the retry is tapped, before the level has loaded again.
    EXPECT_EQ(Battle().GetCurrentScore(), 0);
    UntilLevelLoaded();
    EXPECT_EQ(Loaded(), "Gold_1");
    EXPECT_EQ(Table().mStageType, BattleStageType::Gold);
    EXPECT_TRUE(HomeShown());

    Battle().WinAnimationFinish();
    // Leaving for the next level drops the gold kind, whereas the retry above kept it; so the same
    // gold level leads to Gold_1 one way and Stage_1 the other.
    GoldWin().OnClickNextLevel();
    UntilLevelLoaded();
    EXPECT_EQ(Table().mStageType, BattleStageType::Stage);
    EXPECT_EQ(Loaded(), "Stage_1");
}

}  // namespace

namespace {

// With the ad network's stand-in serving videos that run six seconds, a second longer than the
// continue watchdog waits.
class ContinueVideoTest : public ResultPanelTest {
protected:
    void SetUp() override {
        ResultPanelTest::SetUp();
        // Set up before the test body calls Boot, so the game finds the videos served from its
        // start.
        ServeVideos(6);
    }
    void UntilContinueVideoLoaded() { UntilVideoLoaded(Tovric::AdManager::AdPurpose::For_Live); }
};

TEST_F(ContinueVideoTest, VideoRewardArrivingAfterTheWatchdogStillContinuesTheRun) {
    Boot();
    UntilContinueVideoLoaded();
    Battle().OnBattleStart();
    Battle().AddScore(15);
    Crash(100);
    // Noted right before the tap, so the difference at the end covers the whole video.
    const double asked = engine->RunningTime();
    Fail().OnClickContinue();
    EXPECT_TRUE(Overlay().mCircleRoot->ActiveSelf());
    Seconds(5.2f);
    EXPECT_FALSE(Overlay().GetObject()->ActiveSelf()) << "the watchdog gave up waiting";
    EXPECT_TRUE(Shown(&Fail()));
    // Runs until the reward closes the panel. The limit of 300 frames makes a reward that never
    // comes fail the checks below instead of hanging, and the sleep lets real time pass along with
    // game time.
    for (int frame = 0; frame < 300 && Shown(&Fail()); ++frame) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(Shown(&Fail()));
    EXPECT_TRUE(Shown(Ui().homePanel));
    EXPECT_FALSE(Shown(Ui().homePanel->startBtn)) << "in-game mode";
    EXPECT_EQ(Battle().GetCurrentScore(), 15);
    EXPECT_GE(engine->RunningTime() - asked, 6.0) << "continued when the video granted its reward";
}

TEST_F(ResultPanelTest, EachWonStagePaysAKeyIntoItsSlotAndTheThirdWinOffersTheChest) {
    Boot();
    ASSERT_EQ(Data().Key(), 0);
    for (int win = 1; win <= 3; ++win) {
        WinLevel();
        ASSERT_TRUE(Shown(&StageWin())) << win;
        EXPECT_EQ(Data().Key(), win);
        // After the second win, for example, this expects "kk-".
        EXPECT_EQ(KeySlots(), std::string(win, 'k') + std::string(3 - win, '-'));
        EXPECT_EQ(Shown(StageWin().btnTreasureChest), win == 3) << win;
        EXPECT_EQ(Shown(StageWin().btnNextLevel), win < 3) << win;
        // The third win stays on its panel, because the checks after the loop need nothing from a
        // further level.
        if (win == 3) break;
        StageWin().OnClickNextLevel();
        UntilLevelLoaded();
        HoldLevel();
    }
    // Passed by, the chest stays on offer: a fourth win keeps the three keys and pays none.
    // (Stage 4 may come after a gold stage, so the reward is asked for directly.)
    EXPECT_FALSE(Tovric::StageReward::Grant(BattleStageType::Stage).key);
    EXPECT_EQ(Data().Key(), 3);
}

TEST_F(ResultPanelTest, TheKeyAWinPaysFillsItsSlotOnceThePanelIsIn) {
    Boot();
    // Starting with one key makes the win pay the second, so the filled slot and the one still to
    // fill can be told apart.
    Data().RefreshKey(1);
    Battle().OnBattleStart();
    Battle().AddScore(Table().mPassScore);
    Tovric::PlayerController::mInstance->OnCollected();
    // Goes frame by frame to stop as soon as the panel shows. A fixed wait like the one in
    // WinLevel would run past the moment when the paid key is still missing from its slot.
    for (int f = 0; f < 60 && !Shown(&StageWin()); ++f) Frames(1);
    ASSERT_TRUE(Shown(&StageWin()));
    EXPECT_EQ(KeySlots(), "k--") << "the new key is not in yet";
    Seconds(1);
    EXPECT_EQ(KeySlots(), "kk-");
}

TEST_F(ResultPanelTest, GoldWinsPayPiecesAndTheLastPieceGivesTheTrainToRide) {
    Boot();
    SwitchLevel(BattleStageType::Gold);
    const Tovric::TrainInfo& coal = *Tovric::TrainCatalog::Find("coal_baron");
    Battle().OnBattleStart();
    Battle().AddScore(Table().mPassScore);
    Tovric::PlayerController::mInstance->OnCollected();
    Seconds(1.5f);
    ASSERT_TRUE(Shown(&GoldWin()));
    EXPECT_TRUE(Shown(GoldWin().pieceRoot.Get()));
    const int needed = Tovric::TrainStore::PiecesPerTrain();
    // With more than one piece needed, the first win cannot already finish the train, and the
    // button for riding it stays hidden.
    ASSERT_GT(needed, 1);
    EXPECT_EQ(GoldWin().pieceText->GetText(), "Coal Baron piece 1/" + std::to_string(needed));
    EXPECT_EQ(GoldWin().pieceImg->Color(), coal.look.headBody);
    EXPECT_FALSE(Shown(GoldWin().btnNewUnlock));
    EXPECT_EQ(Tovric::TrainsData::Pieces(Data(), "coal_baron"), 1);

    // The last piece finishes the train: it is the player's, and a tap puts it on the track.
    Tovric::TrainsData::SetPieces(Data(), "coal_baron", needed - 1);
    // The stored pieces are now one short, so the piece from this win completes the train.
    SwitchLevel(BattleStageType::Gold);
    Battle().OnBattleStart();
    Battle().AddScore(Table().mPassScore);
    Tovric::PlayerController::mInstance->OnCollected();
    Seconds(1.5f);
    ASSERT_TRUE(Shown(&GoldWin()));
    EXPECT_TRUE(Tovric::TrainsData::IsOwned(Data(), "coal_baron"));
    EXPECT_EQ(GoldWin().pieceText->GetText(), "Coal Baron is yours!");
    ASSERT_TRUE(Shown(GoldWin().btnNewUnlock));
    Tap(GoldWin().btnNewUnlock);
    EXPECT_EQ(Tovric::TrainsData::Selected(Data()), "coal_baron");
    // The button can be used once; after the tap the train is selected and there is nothing left
    // to press.
    EXPECT_FALSE(GoldWin().btnNewUnlock->Interactable());
    // The next piece goes to the next train of the page.
    SwitchLevel(BattleStageType::Gold);
    Battle().OnBattleStart();
    Battle().AddScore(Table().mPassScore);
    Tovric::PlayerController::mInstance->OnCollected();
    Seconds(1.5f);
    // A train already owned is passed over, and the count starts at 1 for the next one.
    EXPECT_EQ(GoldWin().pieceText->GetText(), "Copper Pot piece 1/" + std::to_string(needed));
}

}  // namespace

namespace {

// The continue video takes its time to load: three seconds of the network stand-in's.
class ContinueWhileLoadingTest : public ContinueVideoTest {
protected:
    void SetUp() override {
        ContinueVideoTest::SetUp();
        // Set before Boot, so that the first load the game asks for already takes this long.
        eng::Settings::Set("ads_load_seconds", 3);
    }
    Tovric::ContinueVideoWait& Wait() { return *Fail().continueWait; }
    // The overlay object is looked up by name and is null while no video plays, which lets the
    // tests poll for the start of one.
    eng::SceneObject* Video() const { return engine->Find(eng::AdVideoOverlay::kObjectName); }
};

TEST_F(ContinueWhileLoadingTest, ContinueTappedBeforeTheVideoLoadedWaitsWithTheCountdownHeldThenPlaysIt) {
    Boot();
    Battle().OnBattleStart();
    Crash(100);
    ASSERT_TRUE(Shown(Fail().btnContinue));
    Seconds(1);  // a second of the countdown gone
    // Makes sure the tap below falls within the load; had the video been ready, the wait would
    // never be entered.
    ASSERT_TRUE(Tovric::AdManager::Require().IsVideoLoading(Tovric::AdManager::AdPurpose::For_Live));
    // The countdown is an animation, so its normalized time tells how far it has run. Equal values
    // a second apart mean that it stands still.
    const float ring = Fail().animator->GetCurrentStateInfo().normalizedTime;
    Fail().OnClickContinue();
    EXPECT_TRUE(Shown(Wait().mSpinner)) << "Loading video… on the button";
    EXPECT_FALSE(Fail().btnContinue->Interactable());
    EXPECT_FALSE(Overlay().GetObject()->ActiveSelf()) << "no notice, no circle over the panel";
    Seconds(1);
    EXPECT_FLOAT_EQ(Fail().animator->GetCurrentStateInfo().normalizedTime, ring) << "the countdown holds";
    EXPECT_EQ(Video(), nullptr);
    for (int frame = 0; frame < 2000 && !Video(); ++frame) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_NE(Video(), nullptr) << "the video played once it had loaded";
    EXPECT_FALSE(Shown(Wait().mSpinner));
    EXPECT_FALSE(Overlay().mNoVideoRoot->ActiveSelf());
}

TEST_F(ContinueWhileLoadingTest, ContinueTappedAfterTheLoadPlaysAtOnceAndNoVideoAtAllTellsSoAtOnce) {
    Boot();
    UntilContinueVideoLoaded();
    Battle().OnBattleStart();
    Crash(100);
    Fail().OnClickContinue();
    // The loaded video starts inside the click itself: no frame is run between the tap and these
    // checks.
    EXPECT_FALSE(Shown(Wait().mSpinner));
    EXPECT_NE(Video(), nullptr);
}

TEST_F(ContinueWhileLoadingTest, ALoadThatFailsDuringTheWaitEndsInTheNoVideoNotice) {
    // Set before Boot so that the first load is already one that fails. It still takes its time,
    // so the tap finds it under way and the wait begins.
    eng::Settings::Set("ads_fill", "no-fill");
    Boot();
    Battle().OnBattleStart();
    Crash(100);
    Fail().OnClickContinue();
    ASSERT_TRUE(Wait().Waiting());
    for (int frame = 0; frame < 2000 && Wait().Waiting(); ++frame) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(Wait().Waiting());
    // The notice comes when the load fails, not at the tap, and the button is handed back with it.
    EXPECT_TRUE(Overlay().mNoVideoRoot->ActiveSelf());
    EXPECT_FALSE(Shown(Wait().mSpinner));
    EXPECT_TRUE(Fail().btnContinue->Interactable()) << "it may be tried again";
}

}  // namespace

namespace {

TEST_F(ResultPanelTest, WinningTheLastLevelTheFirstTimeSaysEveryLevelIsClearedOnceOnly) {
    Boot();
    Tovric::BattleResultPanel& win = *Ui().stageWinPanel;
    ASSERT_TRUE(win.allClearedNotice);
    Table().mStageNo = 5;  // stage 4 just won
    OpenResult(win);
    EXPECT_FALSE(Shown(win.allClearedNotice));

    ASSERT_TRUE(win.badge);
    // Place and size are noted while the badge is still at home, before the notice has moved it.
    const glm::vec2 badgeHome = win.badge->AnchoredPosition();
    const float badgeScale = win.badge->GetTransform().LocalScale().x;

    // The stage number has already counted on when the panel opens, so one past the highest means
    // that the highest was just won.
    Table().mStageNo = Table().mMaxStageNo + 1;  // the last stage just won
    OpenResult(win);
    EXPECT_TRUE(Shown(win.allClearedNotice));
    EXPECT_EQ(eng::Prefs::GetString(Tovric::BattleResultPanel::kAllClearedPref, ""), "1") << "remembered";
    EXPECT_LT(win.badge->GetTransform().LocalScale().x, badgeScale) << "the badge made room";

    OpenResult(win);  // won again, on a later round of the tracks or in a later game
    EXPECT_FALSE(Shown(win.allClearedNotice));
    // Compared exactly: the badge has to return to its stored values, and a shift undone only
    // roughly would fail.
    EXPECT_EQ(win.badge->AnchoredPosition(), badgeHome) << "back in its own place";
    EXPECT_EQ(win.badge->GetTransform().LocalScale().x, badgeScale);
}

}  // namespace
