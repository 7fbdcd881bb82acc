#pragma once
// The head car of the player's train. For now it carries what the stage flow needs: its effects
// and putting out the crash effects after a rewarded continue.
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/FieldVisitor.h"

namespace Tovric {

class TrainNodeHead : public eng::Component {
    ENG_COMPONENT(TrainNodeHead)
public:
    eng::Ref<eng::SceneObject> mDirSign;
    eng::Ref<eng::Animator> mAnimator;
    eng::Ref<eng::ParticleEffect> mExplosionParticle;
    eng::Ref<eng::ParticleEffect> mSmokeParticle;

    void ContinueGame() {
        mExplosionParticle->Stop();
        mSmokeParticle->Stop();
    }

    void Visit(eng::FieldVisitor& v) override {
        v.Field("mDirSign", mDirSign);
        v.Field("mAnimator", mAnimator);
        v.Field("mExplosionParticle", mExplosionParticle);
        v.Field("mSmokeParticle", mSmokeParticle);
    }
};

}  // namespace Tovric
