#pragma once
// Drags its own object along one local axis with the pointer, with inertia: a drag sets the
// speed, which then decays; the position stays between mMinValue and mMaxValue on that axis
// (past a limit the object is pulled back three times as hard).
#include "engine/core/Component.h"
#include "game/behaviours/ActionAxis.h"

namespace Tovric {

class SmoothMove : public eng::Component {
    ENG_COMPONENT(SmoothMove)
public:
    ActionAxis mOperationAxis = ActionAxis::y;
    float mSensibility = 1;
    float mMoveSpeed = 0;  // distance per frame per unit of speed
    float mLerpSpeed = 0;
    float mMaxAxisSpeed = 0;
    float mMinValue = -3;
    float mMaxValue = 3;
    ActionAxis mMoveAxis = ActionAxis::x;
    bool mIsInversAxis = false;
    int mLastTouch = 0;
    float mSpeed = 0;
    float mHoldTimer = 0;  // frames held
    float mAxisOperation = 0;

    void Visit(eng::FieldVisitor& v) override;

protected:
    void Update() override;

private:
    float AxisPosition() const;
    void SlowDown();
};

}  // namespace Tovric
