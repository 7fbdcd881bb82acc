#pragma once
// A tree on the track. The head car running through it adds its score, calls up a saw beside
// it and, once the saw is done, swaps the standing model for the felled one. The stage table
// sums the scores of a normal stage's trees to get the score that wins it.
#include "engine/anim/ParticleEffect.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/FieldVisitor.h"
#include "game/gameplay/Collectee.h"

namespace Tovric {

class Tree : public eng::Component, public Collectee {
    ENG_COMPONENT(Tree)
public:
    int score = 1;
    bool mIsCutted = false;
    eng::Ref<eng::SceneObject> mTreeNormal;   // the standing model
    eng::Ref<eng::SceneObject> mTreeCutted;   // the felled model, inactive at first
    eng::Ref<eng::SceneObject> mSawPosition;  // where the saw shows and how it is turned
    eng::Ref<eng::ParticleEffect> mCutParticle;

    // Only the first call counts.
    void OnCollected(Collector* collector) override;
    void OnTriggerEnter(eng::Collider* other) override;

    void Visit(eng::FieldVisitor& v) override {
        v.Field("score", score);
        v.Field("mIsCutted", mIsCutted);
        v.Field("mTreeNormal", mTreeNormal);
        v.Field("mTreeCutted", mTreeCutted);
        v.Field("mSawPosition", mSawPosition);
        v.Field("mCutParticle", mCutParticle);
    }
};

}  // namespace Tovric
