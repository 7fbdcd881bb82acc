/*
 * Turns the events of a run into screen changes. Awake registers the listeners that send a run's
 * start to homePanel, its result to OpenResultPanel and its progress to the progress panels; Start
 * raises MainUIStarted once the settings panel is closed. OnBattleReady and RestartLevel work the
 * other way: they are called to change the screens and raise an event at the end, so its listeners
 * find the change made.
 */
#include "game/ui/MainUI.h"

#include "engine/scene/FieldVisitor.h"
#include "game/shell/EventManager.h"
#include "game/shell/LoadingPanel.h"
#include "game/shell/RunEvents.h"
#include "game/stage/BattleManager.h"
#include "game/stage/BattleTable.h"
#include "game/ui/BattleProgressPanel.h"
#include "game/ui/BattleResultPanel.h"
#include "game/ui/HomePanel.h"
#include "game/ui/PausePanel.h"
#include "game/ui/SettingPanel.h"
#include "game/ui/TrainStorePanel.h"
#include "game/ui/TreasureChestPanel.h"

namespace Tovric {

void MainUI::Awake() {
    Singleton::Awake();
    // A MainUI that is not the instance stops here; with listeners of its own, each event would be
    // handled once by either object.
    if (!IsInstance()) return;
    EventManager::Listen<RunStarted>(this, [this](const RunStarted&) { homePanel->OnBattleStart(); });
    EventManager::Listen<RunResultReached>(this, [this](const RunResultReached& e) { OpenResultPanel(e.won); });
    EventManager::Listen<RunProgressChanged>(this, [this](const RunProgressChanged&) { RefreshProgress(); });
    EventManager::Listen<RunStartAsked>(this, [this](const RunStartAsked&) {
        // Exactly what a tap on the start button does.
        homePanel->startBtn->OnClick().Invoke();
    });
    EventManager::Listen<GuideHintChanged>(this, [this](const GuideHintChanged& e) {
        if (e.open)
            guiderPanel->Open();
        else
            guiderPanel->Close();
    });
}

// A loss opens failPanel whatever the stage type; a win picks its panel by type. RunResultShown is
// raised just when a panel has been opened, so a win that shows nothing raises nothing.
void MainUI::OpenResultPanel(bool won) {
    BattleResultPanel* panel = nullptr;
    if (!won) {
        panel = failPanel.Get();
    } else {
        // A win of any other kind shows nothing.
        const BattleStageType kind = BattleTable::Require().mStageType;
        if (kind == BattleStageType::Stage) panel = stageWinPanel.Get();
        if (kind == BattleStageType::Gold) panel = goldWinPanel.Get();
        if (kind != BattleStageType::Stage && kind != BattleStageType::Gold) return;
    }
    if (!panel) throw eng::NullReference("MainUI has no result panel for this result");
    // Filled in before Open, so the panel has the result at hand while it opens.
    panel->result = BattleManager::Require().battleResult;
    panel->Open();
    EventManager::Raise(RunResultShown{won});
}

void MainUI::RefreshProgress() {
    for (const auto& panel : battleProgressPanels) panel->Refresh();
}

void MainUI::Start() {
    // Its Init has run with the scene's load; the player opens it from the home screen.
    if (settingPanel) settingPanel->Close();
    EventManager::Raise(MainUIStarted{});
}

namespace {

template <class Panel>
void CloseIfSet(const eng::Ref<Panel>& panel) {
    if (panel) panel->Close();
}

// Asks about the parents too, so a panel switched on under a hidden parent does not count as
// shown.
template <class Panel>
bool ShownIfSet(const eng::Ref<Panel>& panel) {
    return panel && panel->GetObject()->ActiveInHierarchy();
}

}  // namespace

void MainUI::OnBattleReady() {
    CloseIfSet(stageWinPanel);
    CloseIfSet(failPanel);
    CloseIfSet(guiderPanel);
    CloseIfSet(settingPanel);
    CloseIfSet(treasureChestPanel);
    CloseIfSet(pausePanel);
    homePanel->OnBattleReady();
    homePanel->ToggleGameProgress(true);
    EventManager::Raise(RunReady{});
}

void MainUI::Close() {
    CloseIfSet(goldWinPanel);
    CloseIfSet(stageWinPanel);
    CloseIfSet(failPanel);
    CloseIfSet(guiderPanel);
    CloseIfSet(settingPanel);
    CloseIfSet(homePanel);
    CloseIfSet(treasureChestPanel);
    CloseIfSet(pausePanel);
}

void MainUI::RestartLevel() {
    Close();
    // The circle goes up before Restart so that it covers the level being set up.
    LoadingPanel::Require().On(LoadingSubType::CircleWait);
    BattleManager::Require().Restart();
    EventManager::Raise(LevelLeft{true});
}

// PausePanel::CanPause relies on this to refuse a pause over a result, so a new result panel has
// to be added here too.
bool MainUI::IsResultShown() const {
    return ShownIfSet(stageWinPanel) || ShownIfSet(goldWinPanel) || ShownIfSet(failPanel) ||
           ShownIfSet(treasureChestPanel);
}

void MainUI::Visit(eng::FieldVisitor& v) {
    v.Field("homePanel", homePanel);
    v.Field("battleProgressPanels", battleProgressPanels);
    v.Field("settingPanel", settingPanel);
    v.Field("guiderPanel", guiderPanel);
    v.Field("trainStorePanel", trainStorePanel);
    v.Field("treasureChestPanel", treasureChestPanel);
    v.Field("stageWinPanel", stageWinPanel);
    v.Field("goldWinPanel", goldWinPanel);
    v.Field("failPanel", failPanel);
    v.Field("pausePanel", pausePanel);
}

}  // namespace Tovric
