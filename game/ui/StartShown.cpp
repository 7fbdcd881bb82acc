/*
 * Answers whether START is visible and uncovered, and hands that test to the engine's first-shown
 * watch.
 */
#include "game/ui/StartShown.h"

#include "engine/base/FirstShown.h"
#include "game/shell/LoadingPanel.h"
#include "game/ui/HomePanel.h"
#include "game/ui/MainUI.h"

namespace Tovric {

// Anything still unset on the way to the button means not yet; a missing overlay counts as gone.
bool StartShown::Now() {
    const MainUI* ui = MainUI::instance();
    if (!ui || !ui->homePanel || !ui->homePanel->startBtn) return false;
    const eng::Button& start = *ui->homePanel->startBtn;
    if (!start.IsActiveAndEnabled()) return false;
    const LoadingPanel* overlay = LoadingPanel::instance();
    return !overlay || !overlay->GetObject()->ActiveInHierarchy();
}

void StartShown::Watch() {
    eng::FirstShown::Watch("START", &StartShown::Now);
}

}  // namespace Tovric
