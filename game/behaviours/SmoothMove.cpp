/*
 * Each update turns the pointer's movement into mSpeed, or lets mSpeed decay, and then shifts the
 * object by it. mHoldTimer decides between the two: it grows while the button is down and goes
 * back to zero on release. Two early returns, for the UI and for extra fingers, skip both the
 * speed change and the shift.
 */
#include "game/behaviours/SmoothMove.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/EventSystem.h"
#include "game/behaviours/DragInertia.h"

namespace Tovric {

float SmoothMove::AxisPosition() const {
    return GetTransform().LocalPosition()[static_cast<int>(mMoveAxis)];
}

void SmoothMove::SlowDown() {
    const float p = AxisPosition();
    // Scaling by the frame time ties the decay to seconds rather than to the frame count.
    float f = eng::Time::DeltaTime() * mLerpSpeed;
    // Past a limit and still heading out: come back quicker.
    if ((p > mMaxValue && mSpeed < 0) || (p < mMinValue && mSpeed > 0)) f *= 3;
    mSpeed = DragInertia::Decay(mSpeed, f);
}

void SmoothMove::Update() {
    const bool held = eng::Input::GetMouseButton(0);
    if (held && eng::EventSystem::IsPointerOverUI()) {
        eng::Log::Info("Clicked on the UI");
        // Returning here leaves mSpeed as it was, so the object stands still while the button is
        // held over the UI and can glide on afterwards.
        return;
    }
    if (DragInertia::HeldByMoreFingers(mLastTouch)) {
        mSpeed = 0;
        return;
    }
    if (held) mHoldTimer += 1;
    // Until the timer passes kHoldFrames a press does not steer, so a short tap only lets the old
    // speed decay.
    if (held && mHoldTimer > DragInertia::kHoldFrames) {
        mAxisOperation = DragInertia::PointerMovement(mOperationAxis, mIsInversAxis);
        const float p = AxisPosition();
        // A drag counts only if it leads away from a reached limit. At p = 3 with the default
        // limits, a movement of 0.5 is refused and the speed decays, while -0.5 is taken.
        if ((p > mMinValue && mAxisOperation < 0) || (p < mMaxValue && mAxisOperation > 0)) {
            mSpeed = std::clamp(mAxisOperation * mSensibility, -mMaxAxisSpeed, mMaxAxisSpeed);
            mHoldTimer += 1;
        } else {
            SlowDown();
        }
    } else {
        SlowDown();
    }
    if (eng::Input::GetMouseButtonUp(0)) mHoldTimer = 0;
    eng::Transform& t = GetTransform();
    // The axis is turned by the object's own rotation first, so the shift follows its local axis.
    // A speed of 2 with mMoveSpeed 0.1 shifts it 0.2 units this frame.
    t.SetLocalPosition(t.LocalPosition() + t.LocalRotation() * AxisVector(mMoveAxis) * (mSpeed * mMoveSpeed));
}

void SmoothMove::Visit(eng::FieldVisitor& v) {
    v.Field("mOperationAxis", mOperationAxis);
    v.Field("mSensibility", mSensibility);
    v.Field("mMoveSpeed", mMoveSpeed);
    v.Field("mLerpSpeed", mLerpSpeed);
    v.Field("mMaxAxisSpeed", mMaxAxisSpeed);
    v.Field("mMinValue", mMinValue);
    v.Field("mMaxValue", mMaxValue);
    v.Field("mMoveAxis", mMoveAxis);
    v.Field("mIsInversAxis", mIsInversAxis);
    v.Field("mLastTouch", mLastTouch);
    v.Field("mSpeed", mSpeed);
    v.Field("mHoldTimer", mHoldTimer);
    v.Field("mAxisOperation", mAxisOperation);
}

}  // namespace Tovric
