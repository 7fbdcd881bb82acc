#include "game/ui/ShowScreen.h"

#include "game/shell/LoadingPanel.h"
#include "game/ui/HomePanel.h"
#include "game/ui/MainUI.h"
#include "game/ui/SettingPanel.h"
#include "game/ui/TreasureChestPanel.h"

namespace Tovric {

const char* const ShowScreen::kNames[3] = {"settings", "chest", "store"};

std::optional<ShowScreen::Screen> ShowScreen::Parse(const std::string& name) {
    for (int i = 0; i < 3; ++i)
        if (name == kNames[i]) return static_cast<Screen>(i);
    return std::nullopt;
}

void ShowScreen::Attach(Screen screen) {
    ShowScreen& s = eng::Engine::Current().GetSystem<ShowScreen>();
    s.mScreen = screen;
    s.mDone = false;
}

void ShowScreen::OnEndOfFrame() {
    if (mDone) return;
    MainUI* ui = MainUI::instance();
    const LoadingPanel* overlay = LoadingPanel::instance();
    if (!ui || !ui->homePanel || !ui->homePanel->GetObject()->ActiveInHierarchy() || !overlay ||
        overlay->GetObject()->ActiveSelf())
        return;
    mDone = true;
    switch (mScreen) {
        case Screen::Settings:
            ui->settingPanel->Open();
            break;
        case Screen::Chest:
            ui->treasureChestPanel->Open();
            break;
        case Screen::Store:
            ui->trainStorePanel->Open();
            break;
    }
}

}  // namespace Tovric
