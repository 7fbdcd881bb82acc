#include "game/ui/ShowScreen.h"

#include <iterator>

#include "engine/base/Saturating.h"
#include "engine/base/Settings.h"
#include "engine/services/AdVideoOverlay.h"
#include "game/gameplay/PlayerController.h"
#include "game/shell/LoadingPanel.h"
#include "game/stage/BattleManager.h"
#include "game/stage/BattleTable.h"
#include "game/ui/HomePanel.h"
#include "game/ui/MainUI.h"
#include "game/ui/PausePanel.h"
#include "game/ui/SettingPanel.h"
#include "game/ui/TrainStorePanel.h"
#include "game/ui/TreasureChestPanel.h"

namespace Tovric {

const char* const ShowScreen::kNames[8] = {"settings", "chest", "store", "stage-win",
                                           "gold-win", "fail",  "video", "pause"};

std::optional<ShowScreen::Screen> ShowScreen::Parse(const std::string& name) {
    for (size_t i = 0; i < std::size(kNames); ++i)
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
        // The result panels open as the run's end opens them, over the level as it stands; the
        // gold one as if the level were a gold stage.
        case Screen::StageWin:
        case Screen::GoldWin: {
            BattleTable& table = BattleTable::Require();
            table.mStageType = mScreen == Screen::GoldWin ? BattleStageType::Gold : BattleStageType::Stage;
            // A win moves the counter past the stage won before its panel opens, and the panel
            // names the stage before it. Here it moves in memory only: looking at a screen never
            // changes the saved progress, and the next level load reads the counter afresh.
            if (mScreen == Screen::StageWin) table.mStageNo = eng::SaturatingAdd(table.mStageNo, 1);
            BattleManager::Require().WinAnimationFinish();
            break;
        }
        case Screen::Fail:
            // As a crash ends it: the flash, the smoke and the shake, then the panel.
            if (PlayerController* controller = PlayerController::mInstance.Get())
                controller->OnCrash();
            else
                BattleManager::Require().Fail();
            break;
        case Screen::Pause:
            // A run started from the home screen as the start button starts it, then held.
            ui->homePanel->startBtn->OnClick().Invoke();
            ui->pausePanel->PauseRun();
            break;
        case Screen::Video:
            // As long as a shown video runs, so the photograph matches what a player sees.
            eng::AdVideoOverlay::Open(eng::Settings::GetFloat("ads_video_seconds", 5.0f), nullptr, nullptr);
            break;
    }
}

}  // namespace Tovric
