#pragma once
// The head car of the player's train. It rides on the track train's head follower; its
// collider carries the tag "TrainHead", which pickups and wagons look for.
#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/FieldVisitor.h"

namespace Tovric {

class TrainNodeHead : public eng::Component {
    ENG_COMPONENT(TrainNodeHead)
public:
    static constexpr const char* kTag = "TrainHead";

    eng::Ref<eng::SceneObject> mDirSign;  // a child whose forward axis is the car's heading
    eng::Ref<eng::Animator> mAnimator;
    eng::Ref<eng::ParticleEffect> mExplosionParticle;
    eng::Ref<eng::ParticleEffect> mSmokeParticle;

    glm::vec3 GetForward() const;
    void OnCrash();
    // Puts the crash effects out after a rewarded continue.
    void ContinueGame();
    void OnWin();

    void Visit(eng::FieldVisitor& v) override {
        v.Field("mDirSign", mDirSign);
        v.Field("mAnimator", mAnimator);
        v.Field("mExplosionParticle", mExplosionParticle);
        v.Field("mSmokeParticle", mSmokeParticle);
    }
};

}  // namespace Tovric
