/*
 * Keeps the open sub-panel in step with the pager: opening the store and changing the page both
 * run Refresh, which opens the sub-panel at the target index and closes the others. Open and Close
 * also switch the home panel's game progress off and on as a pair.
 */
#include "game/ui/TrainStorePanel.h"

#include "engine/scene/FieldVisitor.h"
#include "game/persistence/DataManager.h"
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

void TrainStorePanel::Refresh() {
    goldText->SetText(std::to_string(DataManager::Require().Gold()));
    const int target = scrollSnap->TargetPage();
    // With target 1 of three pages, page 1 opens while pages 0 and 2 close. A target outside the
    // list closes them all.
    for (size_t i = 0; i < subPanls.size(); ++i) {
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
    MainUI::Require().homePanel->ToggleGameProgress(true);
}

void TrainStorePanel::Visit(eng::FieldVisitor& v) {
    v.Field("backToHomeBtn", backToHomeBtn);
    v.Field("goldText", goldText);
    v.Field("allUnlockedText", allUnlockedText);
    v.Field("scrollSnap", scrollSnap);
    v.Field("subPanls", subPanls);
}

}  // namespace Tovric
