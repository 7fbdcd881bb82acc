#pragma once
// A wagon car of the player's train. For now it carries its record and hiding, which the
// continue after a crash needs; showing, cheering and crashing arrive with the train gameplay.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/FieldVisitor.h"

namespace Tovric {

class TrainNodeWeagon : public eng::Component {
    ENG_COMPONENT(TrainNodeWeagon)
public:
    eng::Ref<eng::Animator> mAnimator;
    int mIndex = 0;  // 0 is the wagon nearest the head
    bool mIsActive = false;

    void HideWeagon() {
        mIsActive = false;
        GetObject()->SetActive(false);
    }

    void Visit(eng::FieldVisitor& v) override {
        v.Field("mAnimator", mAnimator);
        v.Field("mIndex", mIndex);
        v.Field("mIsActive", mIsActive);
    }
};

}  // namespace Tovric
