/*
 * Shows a saw at a given place and lets a timed sequence hide it again.
 */
#include "game/gameplay/SawItem.h"

#include "engine/tween/Sequence.h"
#include "game/gameplay/TreeManager.h"

namespace Tovric {

void SawItem::ShowSaw(const eng::Transform& saw) {
    // Stays set until the callback has hidden the object, covering the whole showing.
    mIsInUse = true;
    eng::Transform& own = GetTransform();
    own.SetPosition(saw.Position());
    own.SetEulerAngles(saw.EulerAngles());
    GetObject()->SetActive(true);
    eng::Sequence::Create()
        .AppendInterval(TreeManager::SawTime())
        .AppendCallback([this] {
            GetObject()->SetActive(false);
            mIsInUse = false;
        })
        .SetTarget(this);
}

}  // namespace Tovric
