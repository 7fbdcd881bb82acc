/*
 * Starts the explosion and smoke together on a crash and stops both when the game continues. The
 * heading comes from a child object, not from the car's own transform.
 */
#include "game/gameplay/TrainNodeHead.h"

namespace Tovric {

glm::vec3 TrainNodeHead::GetForward() const {
    return mDirSign->GetTransform().Forward();
}

void TrainNodeHead::OnCrash() {
    mExplosionParticle->Play();
    mSmokeParticle->Play();
}

void TrainNodeHead::ContinueGame() {
    mExplosionParticle->Stop();
    mSmokeParticle->Stop();
}

void TrainNodeHead::OnWin() {
    mAnimator->SetTrigger("win");
}

}  // namespace Tovric
