/*
 * Each update works out mSpeed from the pointer or lets it decay, and then turns the target by it.
 * OnStartRotate raises a flag that lets mHoldTimer grow, and releasing the button clears both, so
 * every new turn needs a new start. The speed itself survives the release and fades, which gives
 * the inertia.
 */
#include "game/behaviours/SmoothRotate.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/FieldVisitor.h"
#include "game/behaviours/DragInertia.h"

namespace Tovric {

void SmoothRotate::Update() {
    if (DragInertia::HeldByMoreFingers(mLastTouch)) {
        mSpeed = 0;
        return;
    }
    const bool held = eng::Input::GetMouseButton(0);
    // The start flag gates only the timer: a press that began elsewhere does not make it grow.
    if (held && mIsStartRotate) mHoldTimer += 1;
    if (held && mHoldTimer > DragInertia::kHoldFrames) {
        mAxisOperation = DragInertia::PointerMovement(mOperationAxis, mIsInversAxis);
        // mMaxAxisSpeed must not be negative, since std::clamp needs its lower bound at or below
        // the upper. A movement of 0.8 with sensibility 10 and a maximum of 5 gives 5, not 8.
        mSpeed = std::clamp(mAxisOperation * mSensibility, -mMaxAxisSpeed, mMaxAxisSpeed);
        mHoldTimer += 1;
    } else {
        mSpeed = DragInertia::Decay(mSpeed, eng::Time::DeltaTime() * mLerpSpeed);
    }
    if (eng::Input::GetMouseButtonUp(0)) {
        mIsStartRotate = false;
        mHoldTimer = 0;
    }
    if (!mTarget) return;
    eng::Transform& t = mTarget->GetTransform();
    // Multiplying on the right turns about the target's own axis, not its parent's. A speed of 4
    // with mMoveSpeed 0.5 turns it 2 degrees this frame.
    t.SetLocalRotation(t.LocalRotation() * glm::angleAxis(glm::radians(mSpeed * mMoveSpeed), AxisVector(mMoveAxis)));
}

void SmoothRotate::Visit(eng::FieldVisitor& v) {
    v.Field("mTarget", mTarget);
    v.Field("mOperationAxis", mOperationAxis);
    v.Field("mSensibility", mSensibility);
    v.Field("mMoveSpeed", mMoveSpeed);
    v.Field("mLerpSpeed", mLerpSpeed);
    v.Field("mMaxAxisSpeed", mMaxAxisSpeed);
    v.Field("mMoveAxis", mMoveAxis);
    v.Field("mIsInversAxis", mIsInversAxis);
    v.Field("mLastTouch", mLastTouch);
    v.Field("mSpeed", mSpeed);
    v.Field("mHoldTimer", mHoldTimer);
    v.Field("mAxisOperation", mAxisOperation);
    v.Field("mIsStartRotate", mIsStartRotate);
}

}  // namespace Tovric
