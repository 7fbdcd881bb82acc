/*
 * Switches the start screen between its look before a run and during one. The handler of startBtn
 * calls BattleManager and hides nothing itself; the widgets go when OnBattleStart is called here,
 * which MainUI does on RunStarted. OnBattleReady brings them back. The buttons and gameIcon are
 * used without a check and must be wired, while goldRoot and goldText may be left unset.
 */
#include "game/ui/HomePanel.h"

#include "engine/scene/FieldVisitor.h"
#include "game/persistence/DataManager.h"
#include "game/stage/BattleManager.h"
#include "game/ui/BattleProgressPanel.h"
#include "game/ui/MainUI.h"
#include "game/ui/SettingPanel.h"
#include "game/ui/TrainStorePanel.h"

namespace Tovric {

void HomePanel::Init() {
    settingBtn->OnClick().AddListener([this] { OnClickSetting(); });
    storeBtn->OnClick().AddListener([this] { OnClickStore(); });
    startBtn->OnClick().AddListener([this] { OnClickStartGame(); });
}

void HomePanel::OnBattleReady() {
    Open();
    // The store sells trains for the gold the levels pay: it is a tap away between runs.
    storeBtn->GetObject()->SetActive(true);
    settingBtn->GetObject()->SetActive(true);
    startBtn->GetObject()->SetActive(true);
    gameIcon->GetObject()->SetActive(true);
    if (goldRoot) goldRoot->SetActive(true);
    Refresh();
    MainUI::Require().guiderPanel->Close();
}

// Writes a snapshot: the text does not follow the gold by itself, so a change made while the
// screen is up needs another call.
void HomePanel::Refresh() {
    if (goldText) goldText->SetText(std::to_string(DataManager::Require().Gold()));
}

void HomePanel::OnBattleStart() {
    storeBtn->GetObject()->SetActive(false);
    settingBtn->GetObject()->SetActive(false);
    startBtn->GetObject()->SetActive(false);
    gameIcon->GetObject()->SetActive(false);
    if (goldRoot) goldRoot->SetActive(false);
    MainUI::Require().guiderPanel->Close();
    ToggleGameProgress(true);
}

// Every panel in the list gets the same call; the stage type is not looked at here.
void HomePanel::ToggleGameProgress(bool isShow) {
    for (const auto& panel : MainUI::Require().battleProgressPanels) {
        if (isShow)
            panel->Open();
        else
            panel->Close();
    }
}

void HomePanel::OnClickStartGame() {
    PlayClickSound();
    BattleManager::Require().OnBattleStart();
}

void HomePanel::OnClickStore() {
    PlayClickSound();
    MainUI::Require().trainStorePanel->Open();
}

void HomePanel::OnClickSetting() {
    PlayClickSound();
    MainUI::Require().settingPanel->Open();
}

void HomePanel::Visit(eng::FieldVisitor& v) {
    v.Field("settingBtn", settingBtn);
    v.Field("storeBtn", storeBtn);
    v.Field("startBtn", startBtn);
    v.Field("gameIcon", gameIcon);
    v.Field("goldText", goldText);
    v.Field("goldRoot", goldRoot);
}

}  // namespace Tovric
