#pragma once
// A wagon car of the player's train. Every wagon is made hidden when the level starts and is
// revealed when the score reaches its turn. The head running into a wagon from the twelfth
// on crashes the train; the first eleven sit too close behind the head to be reached by it on
// any real track, so their contacts are ignored.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/FieldVisitor.h"

namespace Tovric {

class TrainNodeWeagon : public eng::Component {
    ENG_COMPONENT(TrainNodeWeagon)
public:
    static constexpr int kLastHarmlessIndex = 10;

    eng::Ref<eng::Animator> mAnimator;
    int mIndex = 0;  // 0 is the wagon nearest the head
    bool mIsActive = false;

    // Does nothing on a wagon already shown.
    void ShowWeagon();
    void HideWeagon();
    void OnWin();

    void OnTriggerEnter(eng::Collider* other) override;

    void Visit(eng::FieldVisitor& v) override {
        v.Field("mAnimator", mAnimator);
        v.Field("mIndex", mIndex);
        v.Field("mIsActive", mIsActive);
    }
};

}  // namespace Tovric
