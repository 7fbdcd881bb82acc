/*
 * Entering the state arms a flag, and each update then polls the fail panel. The first update that
 * finds the panel waiting after a full play clears the flag and declines, while leaving the state
 * only logs.
 */
#include "game/behaviours/FailedAnimatorStatus.h"

#include "engine/base/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "game/ui/BattleResultPanel.h"
#include "game/ui/MainUI.h"

namespace Tovric {

void FailedAnimatorStatus::OnStateEnter(eng::Animator&, const eng::AnimatorStateInfo&) {
    eng::Log::Info("【OnStateEnter】");
    recording = true;
}

void FailedAnimatorStatus::OnStateUpdate(eng::Animator&, const eng::AnimatorStateInfo& info) {
    if (!recording) return;
    BattleResultPanel* panel = MainUI::Require().failPanel.Get();
    if (!panel || !panel->WaitingForClick()) return;
    eng::Log::Info("【OnStateUpdate】" + std::to_string(info.normalizedTime));
    // A normalizedTime of 0.6 is still inside the first play and does nothing; 1.02 is past it and
    // declines.
    if (info.normalizedTime >= 1.0f) {
        // With the flag down, later updates of the same state return at once, so one entry
        // declines at most once.
        recording = false;
        panel->OnClickNotContinue();
    }
}

void FailedAnimatorStatus::OnStateExit(eng::Animator&, const eng::AnimatorStateInfo&) {
    eng::Log::Info("【OnStateExit】");
}

void FailedAnimatorStatus::Visit(eng::FieldVisitor& v) {
    v.Field("recording", recording);
}

}  // namespace Tovric
