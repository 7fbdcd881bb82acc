// Home mode and in-game mode: the start screen, the progress displays and the panel contract.
#include "game/gameplay/GuiderManager.h"
#include "tests/game/BootedGame.h"

namespace {

using Tovric::BattleStageType;

// Drives the booted game's real UI through its buttons and battle calls, and sets the shared
// table's stage type by hand to reach other kinds of level. Some effects are due within the call
// and others in the next frame; where a test runs Frames(1) marks which.
class MainScreensTest : public test::BootedGame {
protected:
    // These tests are about the screens, not about what the level's train meets.
    void Boot() {
        BootedGame::Boot();
        HoldLevel();
    }
    // The displays are picked by position, so the order of the list matters: stage first, gold
    // second. The first test checks this against each display's battleType.
    Tovric::BattleProgressPanel& StageDisplay() { return *Ui().battleProgressPanels[0]; }
    Tovric::BattleProgressPanel& GoldDisplay() { return *Ui().battleProgressPanels[1]; }
};

TEST_F(MainScreensTest, TheShippedMainUiAssignsEveryPanelAndWidget) {
    Boot();
    const Tovric::MainUI& ui = Ui();
    // The panels are of different types; going through pointers to their common reference base
    // lets one loop check them all.
    for (const eng::RefBase* ref : std::initializer_list<const eng::RefBase*>{
             &ui.homePanel, &ui.settingPanel, &ui.guiderPanel, &ui.trainStorePanel, &ui.treasureChestPanel,
             &ui.stageWinPanel, &ui.goldWinPanel, &ui.failPanel})
        EXPECT_NE(ref->GetObjectBase(), nullptr);
    ASSERT_EQ(ui.battleProgressPanels.size(), 2u);
    EXPECT_EQ(StageDisplay().battleType, BattleStageType::Stage);
    EXPECT_EQ(GoldDisplay().battleType, BattleStageType::Gold);
    // An unassigned reference counts as false, so one missing widget fails its whole chain.
    for (auto* p : {&StageDisplay(), &GoldDisplay()})
        EXPECT_TRUE(p->mAnimator && p->levelNoText && p->gameProgressImg && p->gameProgressText);
    const auto& gold = *ui.goldWinPanel;
    EXPECT_TRUE(gold.btnGetGold && gold.btnGoldNoThanks && gold.totalGoldNumText && gold.getGoldNumText &&
                gold.moveGold && gold.moveGoldFrom && gold.moveGoldTo && gold.winEffect);
    const auto& stage = *ui.stageWinPanel;
    EXPECT_TRUE(stage.btnNextLevel && stage.btnTreasureChest && stage.btnNewUnlock && stage.levelText &&
                stage.totalGoldNumText && stage.winEffect);
    const auto& fail = *ui.failPanel;
    EXPECT_TRUE(fail.btnContinue && fail.btnNotContinue && fail.btnTryAgain);
    // The countdown ring over its track, and the question.
    EXPECT_EQ(fail.failWaitingGos.size(), 3u);
    for (const auto& waiting : fail.failWaitingGos) EXPECT_TRUE(waiting);
    EXPECT_EQ(fail.battleResultType, Tovric::BattleResultType::Fail);
}

TEST_F(MainScreensTest, StartButtonSwitchesToInGameModeAndTheDisplayFollowsTheScore) {
    Boot();
    // Before the run the display already shows a score of 0 against the level's pass score.
    EXPECT_EQ(StageDisplay().gameProgressText->GetText(), "0/" + std::to_string(Table().mPassScore));
    EXPECT_GT(Table().mPassScore, 0) << "the level's trees were summed";
    Ui().homePanel->startBtn->OnClick().Invoke();
    EXPECT_TRUE(Battle().isGaming);
    EXPECT_TRUE(Shown(Ui().homePanel)) << "the panel itself stays open";
    for (const auto& w :
         std::initializer_list<const eng::Component*>{Ui().homePanel->startBtn.Get(), Ui().homePanel->settingBtn.Get(),
                                                      Ui().homePanel->storeBtn.Get(), Ui().homePanel->gameIcon.Get()})
        EXPECT_FALSE(Shown(w)) << w->GetObject()->Name();
    EXPECT_TRUE(Shown(&StageDisplay()));

    // The score changes at once but the display catches up in the next frame, hence the Frames(1)
    // before its text is read.
    Battle().AddScore(3);
    Frames(1);
    EXPECT_EQ(StageDisplay().gameProgressText->GetText(), "3/" + std::to_string(Table().mPassScore));
    // The bar shows the same share as the text: with a pass score of 30, for example, 3 points
    // would fill a tenth.
    EXPECT_FLOAT_EQ(StageDisplay().gameProgressImg->FillAmount(), 3.0f / Table().mPassScore);
    // After a settled result the display counts on from the settled score.
    Battle().battleResult->InSettlement();
    // The 3 points settled above and these 2 make 5. The rfind from position 0 tests that the text
    // starts with "5/", whatever the pass score is.
    Battle().AddScore(2);
    Frames(1);
    EXPECT_EQ(StageDisplay().gameProgressText->GetText().rfind("5/", 0), 0u);
}

TEST_F(MainScreensTest, GoldDisplayWaitsForTheGoldRunAndOtherKindsShowNoDisplay) {
    Boot();
    Table().mStageType = BattleStageType::Gold;
    // Asking for the display is not enough on a gold stage: with no run going, neither display may
    // open.
    Ui().homePanel->ToggleGameProgress(true);
    EXPECT_FALSE(Shown(&GoldDisplay()));
    EXPECT_FALSE(Shown(&StageDisplay()));
    Battle().OnBattleStart();
    EXPECT_TRUE(Shown(&GoldDisplay()));
    EXPECT_EQ(GoldDisplay().levelNoText->GetText(), "Gold Level");
    // Read before any frame runs, while the trigger set on opening is still waiting for the
    // animator.
    EXPECT_TRUE(GoldDisplay().mAnimator->IsTriggerSet("show"));

    // The run started above is still going, so here it is the stage type, not the lack of a run,
    // that keeps the gold display away.
    for (auto kind : {BattleStageType::NotInitYet, BattleStageType::Diamond}) {
        Table().mStageType = kind;
        Ui().homePanel->ToggleGameProgress(true);
        EXPECT_FALSE(Shown(&GoldDisplay()));
        EXPECT_FALSE(Shown(&StageDisplay()));
    }
    // A display without an animator opens all the same.
    Table().mStageType = BattleStageType::Stage;
    // Clears the reference on the live panel, so Open has to cope with null before it sets the
    // trigger. It comes last, as the display cannot animate after this.
    StageDisplay().mAnimator = nullptr;
    StageDisplay().Open();
    EXPECT_TRUE(Shown(&StageDisplay()));
}

TEST_F(MainScreensTest, AGoldStagesHomeScreenSaysItIsAGoldLevelUntilItsRunStarts) {
    Boot();
    // The badge is a child of its own holder, so it is looked up by path; the test watches the
    // inner object being shown and hidden.
    eng::SceneObject* badge = Ui().homePanel->GetObject()->FindChild("GoldStageBadge/Badge");
    ASSERT_NE(badge, nullptr);
    Frames(1);
    EXPECT_FALSE(Shown(badge)) << "a normal stage has its progress display";
    // Nothing tells the badge about the new type; it follows the table by the next frame.
    Table().mStageType = BattleStageType::Gold;
    Frames(1);
    EXPECT_TRUE(Shown(badge));
    // The stage type stays Gold, so only the start of the run can be what hides the badge.
    Battle().OnBattleStart();
    Frames(1);
    EXPECT_FALSE(Shown(badge)) << "the gold display takes over";
}

TEST_F(MainScreensTest, StoreAndSettingsOpenFromTheHomeScreen) {
    Boot();
    Ui().homePanel->settingBtn->OnClick().Invoke();
    EXPECT_TRUE(Shown(Ui().settingPanel));
    Ui().homePanel->OnClickStore();
    EXPECT_TRUE(Shown(Ui().trainStorePanel));
    // With both panels open, going back to home mode must close the settings and spare the store.
    Ui().OnBattleReady();
    EXPECT_FALSE(Shown(Ui().settingPanel));
    EXPECT_TRUE(Shown(Ui().trainStorePanel)) << "home mode leaves the store alone";
}

TEST_F(MainScreensTest, AResultClosesTheHintAndStopsWatchingForIdleness) {
    Boot();
    Battle().OnBattleStart();
    Ui().guiderPanel->Open();
    auto& guide = Tovric::GuiderManager::Require();
    // A value other than 0, so that finding 0 after the result proves a reset.
    guide.noOperateTime = 3;
    // Puts the rate for the continue offer at its lowest, so that chance plays no part in what the
    // failure opens.
    Table().mResurrectionPageRate = 0;
    Battle().Fail();
    // No frame runs after Fail, so the hint must close and the idle watch must stop within that
    // call.
    EXPECT_FALSE(Shown(Ui().guiderPanel));
    EXPECT_FALSE(guide.needListen);
    EXPECT_EQ(guide.noOperateTime, 0);
}

}  // namespace
