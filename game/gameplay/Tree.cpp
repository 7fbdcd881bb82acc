#include "game/gameplay/Tree.h"

#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "engine/tween/Sequence.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/TrainNodeHead.h"
#include "game/gameplay/TreeManager.h"

namespace Tovric {

void Tree::OnTriggerEnter(eng::Collider* other) {
    if (other->CompareTag(TrainNodeHead::kTag)) OnCollected(nullptr);
}

void Tree::OnCollected(Collector*) {
    if (mIsCutted) return;
    mIsCutted = true;
    eng::Log::Info("被收割");
    TreeManager& saws = TreeManager::Require();
    saws.ShowSaw(mSawPosition->GetTransform());
    eng::Sequence::Create()
        .AppendInterval(saws.mSawTime)
        .AppendCallback([this] {
            mTreeNormal->SetActive(false);
            mTreeCutted->SetActive(true);
            mCutParticle->Play();
        })
        .SetTarget(this);
    if (PlayerController* controller = PlayerController::mInstance.Get()) controller->OnCollected();
}

}  // namespace Tovric
