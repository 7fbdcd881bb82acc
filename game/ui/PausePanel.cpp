/*
 * Holds a run, shows the card over it and lets the run go again. PauseRun sets the hold through
 * RunPause and opens the card; both ways out close the card and lift the hold first, and going
 * home then ends the run and hands over to MainUI::RestartLevel.
 */
#include "game/ui/PausePanel.h"

#include <string>

#include "engine/scene/FieldVisitor.h"
#include "game/gameplay/GuiderManager.h"
#include "game/gameplay/RunPause.h"
#include "game/services/AppsflyerManager.h"
#include "game/stage/BattleManager.h"
#include "game/stage/BattleTable.h"
#include "game/ui/MainUI.h"

namespace Tovric {

void PausePanel::Init() {
    mAnimator = GetComponent<eng::Animator>();
    if (resumeBtn) resumeBtn->OnClick().AddListener([this] { OnClickResume(); });
    if (homeBtn) homeBtn->OnClick().AddListener([this] { OnClickHome(); });
}

// Without a BattleManager or a MainUI the answer is false, so this can be asked before either
// exists.
bool PausePanel::CanPause() {
    const BattleManager* battle = BattleManager::instance();
    const MainUI* ui = MainUI::instance();
    return battle && battle->isGaming && ui && !ui->IsResultShown() && !RunPause::IsPaused();
}

void PausePanel::PauseRun() {
    if (!CanPause()) return;
    RunPause::Pause();
    Open();
}

void PausePanel::Open() {
    BasePanel::Open();
    if (mAnimator) mAnimator->SetTrigger("show");
}

void PausePanel::OnClickResume() {
    PlayClickSound();
    Close();
    RunPause::Resume();
}

void PausePanel::OnClickHome() {
    PlayClickSound();
    Close();
    // Lifted before the restart: CanPause is false for as long as the hold lasts, so a hold
    // carried into the fresh level would block its pause card.
    RunPause::Resume();
    // The run ends here as a crash would end it, without a result: the idle hint stops
    // watching, and the level is set up afresh under the home screen.
    BattleManager& battle = BattleManager::Require();
    battle.SetIsGaming(false);
    if (GuiderManager* guide = GuiderManager::instance()) guide->OperateActing();
    AppsflyerManager::Require().Tracking_Level("restart", std::to_string(BattleTable::Require().mStageNo));
    MainUI::Require().RestartLevel();
}

void PausePanel::Visit(eng::FieldVisitor& v) {
    v.Field("resumeBtn", resumeBtn);
    v.Field("homeBtn", homeBtn);
}

}  // namespace Tovric
