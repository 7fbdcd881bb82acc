#include "game/ui/MainUI.h"

#include "engine/scene/FieldVisitor.h"
#include "game/flow/GameManager.h"
#include "game/ui/BattleProgressPanel.h"
#include "game/ui/BattleResultPanel.h"
#include "game/ui/HomePanel.h"
#include "game/ui/SettingPanel.h"
#include "game/ui/TrainStorePanel.h"
#include "game/ui/TreasureChestPanel.h"

namespace Tovric {

void MainUI::Start() {
    // Its Init has run with the scene's load; the player opens it from the home screen.
    if (settingPanel) settingPanel->Close();
    GameManager::Require().UnloadLoadGame([] { GameManager::Require().LoadBattleLogic(); });
}

namespace {

template <class Panel>
void CloseIfSet(const eng::Ref<Panel>& panel) {
    if (panel) panel->Close();
}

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
    homePanel->OnBattleReady();
    homePanel->ToggleGameProgress(true);
}

void MainUI::Close() {
    CloseIfSet(goldWinPanel);
    CloseIfSet(stageWinPanel);
    CloseIfSet(failPanel);
    CloseIfSet(guiderPanel);
    CloseIfSet(settingPanel);
    CloseIfSet(homePanel);
    CloseIfSet(treasureChestPanel);
}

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
}

}  // namespace Tovric
