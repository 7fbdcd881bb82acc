/*
 * Collects a tree when the head touches it. Score, sound, label and saw come at once, while the
 * felled model and its particles wait until the saw time has passed. The player controller is told
 * straight away, without waiting for the fall.
 */
#include "game/gameplay/Tree.h"

#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Sequence.h"
#include "game/gameplay/GameSound.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/ScorePop.h"
#include "game/gameplay/TrainNodeHead.h"
#include "game/gameplay/TreeManager.h"
#include "game/stage/BattleManager.h"

namespace Tovric {

void Tree::OnTriggerEnter(eng::Collider* other) {
    // Null will do as the collector, since OnCollected ignores its argument.
    if (other->CompareTag(TrainNodeHead::kTag)) OnCollected(nullptr);
}

void Tree::OnCollected(Collector*) {
    if (mIsCutted) return;
    // Set before the score is added, so a second contact during the saw time neither scores again
    // nor starts another fall.
    mIsCutted = true;
    eng::Log::Info("被收割");
    GameSound::Play(AudioType::ColloectTree, GetTransform().Position());
    if (BattleManager* battle = BattleManager::instance()) battle->AddScore(score);
    ScorePop::Show(score, GetTransform().Position());
    // Without a saw pool (or with every saw busy) the tree still falls, only without a saw.
    if (TreeManager* saws = TreeManager::instance()) saws->ShowSaw(mSawPosition->GetTransform());
    // Appending the interval first delays the model swap, by 0.3 seconds unless the level's saw
    // pool sets another time.
    eng::Sequence::Create()
        .AppendInterval(TreeManager::SawTime())
        .AppendCallback([this] {
            mTreeNormal->SetActive(false);
            mTreeCutted->SetActive(true);
            mCutParticle->Play();
        })
        .SetTarget(this);
    if (PlayerController* controller = PlayerController::mInstance.Get()) controller->OnCollected();
}

}  // namespace Tovric
