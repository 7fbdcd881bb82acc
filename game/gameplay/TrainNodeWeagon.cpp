/*
 * Shows, hides and cheers a single wagon, with the stage kind choosing the animator flag and the
 * winning sound. The active flag makes a reveal happen once until the wagon is hidden again. A
 * wagon also watches for the head's tag and passes a crash on to the player controller.
 */
#include "game/gameplay/TrainNodeWeagon.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/GameSound.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/TrainNodeHead.h"
#include "game/stage/BattleTable.h"

namespace Tovric {

namespace {

// A level played on its own has no stage table and so no stage kind to dress or cheer for.
BattleStageType StageKind() {
    const BattleTable* table = BattleTable::instance();
    // NotInitYet matches neither Stage nor Gold, so the wagon then gets its plain show and win
    // without flag or sound.
    return table ? table->mStageType : BattleStageType::NotInitYet;
}

}  // namespace

void TrainNodeWeagon::ShowWeagon() {
    // Keeps repeated calls from replaying the sound and the show trigger.
    if (mIsActive) return;
    mIsActive = true;
    GameSound::Play(AudioType::TrainGrow, GetTransform().Position());
    GetObject()->SetActive(true);
    mAnimator->SetTrigger("show");
    const BattleStageType kind = StageKind();
    if (kind == BattleStageType::Stage) mAnimator->SetBool("tree", true);
    if (kind == BattleStageType::Gold) mAnimator->SetBool("gold", true);
}

void TrainNodeWeagon::HideWeagon() {
    // Clearing the flag lets a later ShowWeagon run in full again.
    mIsActive = false;
    GetObject()->SetActive(false);
}

void TrainNodeWeagon::OnWin() {
    eng::Log::Info("OnWin:" + std::to_string(mIndex));
    mAnimator->SetTrigger("win");
    const BattleStageType kind = StageKind();
    if (kind == BattleStageType::Gold) GameSound::Play(AudioType::CollectGoldFinish, GetTransform().Position());
    if (kind == BattleStageType::Stage) GameSound::Play(AudioType::CollectTreeFinish, GetTransform().Position());
}

void TrainNodeWeagon::OnTriggerEnter(eng::Collider* other) {
    // Index 10 is still ignored and index 11, the twelfth wagon, is the first that can crash the
    // train.
    if (mIndex > kLastHarmlessIndex && other->CompareTag(TrainNodeHead::kTag)) PlayerController::mInstance->OnCrash();
}

}  // namespace Tovric
