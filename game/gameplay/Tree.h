#pragma once
// A tree on the track, felled when the train's head runs through it. For now it carries only
// its record (the stage table sums the scores of a level's trees); the harvesting itself comes
// with the train gameplay.
#include "engine/anim/ParticleEffect.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/FieldVisitor.h"

namespace Tovric {

class Tree : public eng::Component {
    ENG_COMPONENT(Tree)
public:
    int score = 1;
    bool mIsCutted = false;
    eng::Ref<eng::SceneObject> mTreeNormal;
    eng::Ref<eng::SceneObject> mTreeCutted;  // inactive until the tree falls
    eng::Ref<eng::SceneObject> mSawPosition;
    eng::Ref<eng::ParticleEffect> mCutParticle;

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
