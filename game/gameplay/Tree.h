#pragma once
// A tree on the track. The head car running through it calls up a saw beside it and, once the
// saw is done, swaps the standing model for the felled one (the rest is every pickup's, see
// Pickup). The stage table sums the scores of a normal stage's trees to get the score that
// wins it.
#include "engine/anim/ParticleEffect.h"
#include "engine/core/Ref.h"
#include "engine/scene/FieldVisitor.h"
#include "game/gameplay/Pickup.h"

namespace Tovric {

class Tree : public Pickup {
    ENG_COMPONENT(Tree)
public:
    bool mIsCutted = false;
    eng::Ref<eng::SceneObject> mTreeNormal;   // the standing model
    eng::Ref<eng::SceneObject> mTreeCutted;   // the felled model, inactive at first
    eng::Ref<eng::SceneObject> mSawPosition;  // where the saw shows and how it is turned
    eng::Ref<eng::ParticleEffect> mCutParticle;

    void Visit(eng::FieldVisitor& v) override {
        v.Bounded("score", score, 0, 1000000);
        v.Field("mIsCutted", mIsCutted);
        v.Field("mTreeNormal", mTreeNormal);
        v.Field("mTreeCutted", mTreeCutted);
        v.Field("mSawPosition", mSawPosition);
        v.Field("mCutParticle", mCutParticle);
    }

protected:
    bool& Collected() override { return mIsCutted; }
    const char* CollectedLog() const override { return "被收割"; }
    AudioType CollectedSound() const override { return AudioType::ColloectTree; }
    void GoAway(const glm::vec3& at) override;
};

}  // namespace Tovric
