/*
 * Keeps the store's gold line and pages in step with the pager and the save data. Opening and page
 * changes both run Refresh, which opens the page at the pager's target and closes the others.
 * Cards and draws call RefreshCards or RefreshGold instead, which leave pages open as they are.
 */
#include "game/ui/TrainStorePanel.h"

#include "engine/scene/FieldVisitor.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/TrainPaint.h"
#include "game/persistence/DataManager.h"
#include "game/persistence/TrainCatalog.h"
#include "game/persistence/TrainsData.h"
#include "game/store/TrainStore.h"
#include "game/ui/HomePanel.h"
#include "game/ui/MainUI.h"
#include "game/ui/TrainStoreSubPanel.h"

namespace Tovric {

void TrainStorePanel::Init() {
    backToHomeBtn->OnClick().AddListener([this] { Close(); });
    scrollSnap->OnPageChanged().AddListener([this] { OnPanelChange(); });
}

void TrainStorePanel::Open() {
    MainUI::Require().homePanel->ToggleGameProgress(false);
    BasePanel::Open();
    Refresh();
}

void TrainStorePanel::RefreshGold() {
    goldText->SetText(std::to_string(DataManager::Require().Gold()));
    const bool allOwned = TrainStore::AllOwned();
    if (allUnlockedText) allUnlockedText->GetObject()->SetActive(allOwned);
    if (swipeHintText) swipeHintText->GetObject()->SetActive(!allOwned);
}

void TrainStorePanel::RefreshCards() {
    // Inactive pages can be skipped because opening one refreshes its cards from the save data
    // anyway.
    for (const auto& page : subPanls)
        if (page->GetObject()->ActiveSelf()) page->Refresh();
}

void TrainStorePanel::Refresh() {
    RefreshGold();
    const int target = scrollSnap->TargetPage();
    for (size_t i = 0; i < subPanls.size(); ++i) {
        // With three pages and target 1, page 1 opens while 0 and 2 close. The target page gets
        // Open even if already open, so its cards replay their appear animation.
        if (static_cast<int>(i) == target)
            subPanls[i]->Open();
        else
            subPanls[i]->Close();
    }
}

void TrainStorePanel::OnPanelChange() {
    Refresh();
}

void TrainStorePanel::Close() {
    BasePanel::Close();
    MainUI& ui = MainUI::Require();
    ui.homePanel->ToggleGameProgress(true);
    // What was bought shows on the home screen's gold, and the train chosen is the one that
    // waits on the track, not only from the next level on.
    ui.homePanel->Refresh();
    // Without a player controller there is no train to repaint, and closing ends here.
    if (PlayerController* train = PlayerController::mInstance.Get())
        TrainPaint::Paint(*train, TrainCatalog::Find(TrainsData::Selected(DataManager::Require()))->look);
}

void TrainStorePanel::Visit(eng::FieldVisitor& v) {
    v.Field("backToHomeBtn", backToHomeBtn);
    v.Field("goldText", goldText);
    v.Field("allUnlockedText", allUnlockedText);
    v.Field("swipeHintText", swipeHintText);
    v.Field("scrollSnap", scrollSnap);
    v.Field("subPanls", subPanls);
}

}  // namespace Tovric
