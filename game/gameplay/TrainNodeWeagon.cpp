#include "game/gameplay/TrainNodeWeagon.h"

#include <string>

#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/TrainNodeHead.h"
#include "game/stage/BattleTable.h"

namespace Tovric {

void TrainNodeWeagon::ShowWeagon() {
    if (mIsActive) return;
    mIsActive = true;
    GetObject()->SetActive(true);
    mAnimator->SetTrigger("show");
    // A level played on its own has no stage table and so no stage kind to dress for.
    const BattleTable* table = BattleTable::instance();
    const BattleStageType kind = table ? table->mStageType : BattleStageType::NotInitYet;
    if (kind == BattleStageType::Stage) mAnimator->SetBool("tree", true);
    if (kind == BattleStageType::Gold) mAnimator->SetBool("gold", true);
}

void TrainNodeWeagon::HideWeagon() {
    mIsActive = false;
    GetObject()->SetActive(false);
}

void TrainNodeWeagon::OnWin() {
    eng::Log::Info("OnWin:" + std::to_string(mIndex));
    mAnimator->SetTrigger("win");
}

void TrainNodeWeagon::OnTriggerEnter(eng::Collider* other) {
    if (mIndex > kLastHarmlessIndex && other->CompareTag(TrainNodeHead::kTag)) PlayerController::mInstance->OnCrash();
}

}  // namespace Tovric
