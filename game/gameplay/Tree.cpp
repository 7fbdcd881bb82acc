#include "game/gameplay/Tree.h"

#include "engine/tween/Sequence.h"
#include "game/gameplay/TreeManager.h"

namespace Tovric {

void Tree::GoAway(const glm::vec3&) {
    // Without a saw pool (or with every saw busy) the tree still falls, only without a saw.
    if (TreeManager* saws = TreeManager::instance()) saws->ShowSaw(mSawPosition->GetTransform());
    eng::Sequence::Create()
        .AppendInterval(TreeManager::SawTime())
        .AppendCallback([this] {
            mTreeNormal->SetActive(false);
            mTreeCutted->SetActive(true);
            mCutParticle->Play();
        })
        .SetTarget(this);
}

}  // namespace Tovric
