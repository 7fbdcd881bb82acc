#include "game/ui/CountdownRing.h"

#include <algorithm>

#include "engine/scene/FieldVisitor.h"

namespace Tovric {

eng::Image* CountdownRing::Ring() const {
    return mRing ? mRing.Get() : GetComponent<eng::Image>();
}

void CountdownRing::OnEnable() {
    mCounting = false;
    if (eng::Image* ring = Ring()) ring->SetFillAmount(1);
}

void CountdownRing::LateUpdate() {
    eng::Image* ring = Ring();
    if (!ring || !mAnimator) return;
    if (mAnimator->CurrentStateName() == mState) {
        mCounting = true;
        ring->SetFillAmount(1 - std::clamp(mAnimator->GetCurrentStateInfo().normalizedTime, 0.0f, 1.0f));
    } else if (mCounting) {
        // Played through: empty from now on, also when a video that did not play returns the
        // panel to the offer, which then no longer runs out.
        ring->SetFillAmount(0);
    }
}

void CountdownRing::Visit(eng::FieldVisitor& v) {
    v.Field("mAnimator", mAnimator);
    v.Field("mState", mState);
    v.Field("mRing", mRing);
}

}  // namespace Tovric
