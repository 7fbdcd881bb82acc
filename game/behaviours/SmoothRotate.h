#pragma once
// Turns mTarget about one of its local axes with the pointer, with inertia, once a touch area
// has started it (its pointer-down wired to OnStartRotate); letting go ends the turn.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/behaviours/ActionAxis.h"

namespace Tovric {

class SmoothRotate : public eng::Component {
    ENG_COMPONENT(SmoothRotate)
public:
    eng::Ref<eng::SceneObject> mTarget;
    ActionAxis mOperationAxis = ActionAxis::y;
    float mSensibility = 1;
    float mMoveSpeed = 0;  // degrees per frame per unit of speed
    float mLerpSpeed = 0;
    float mMaxAxisSpeed = 0;
    ActionAxis mMoveAxis = ActionAxis::x;
    bool mIsInversAxis = false;
    int mLastTouch = 0;
    float mSpeed = 0;
    float mHoldTimer = 0;  // frames held since the turn started
    float mAxisOperation = 0;
    bool mIsStartRotate = false;

    void OnStartRotate() { mIsStartRotate = true; }

    void Visit(eng::FieldVisitor& v) override;

protected:
    void Update() override;
};

}  // namespace Tovric
