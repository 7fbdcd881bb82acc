/*
 * While the animator plays mState, each late update turns its normalized time into the fill and
 * the seconds shown. Before and after that state the animator reports some other one, so
 * mCounting, cleared on every enable, tells the two apart: the ring stays full before and empty
 * after.
 */
#include "game/ui/CountdownRing.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/FieldVisitor.h"

namespace Tovric {

eng::Image* CountdownRing::Ring() const {
    return mRing ? mRing.Get() : GetComponent<eng::Image>();
}

float CountdownRing::CountdownLength() const {
    if (mAnimator)
        for (const eng::AnimatorState& state : mAnimator->states)
            if (state.name == mState) return state.length;
    // Negative, so that without an animator or a matching state OnEnable shows the icon.
    return -1;
}

void CountdownRing::ShowMiddle(float secondsLeft) {
    if (mSecondsText) {
        mSecondsText->GetObject()->SetActive(secondsLeft >= 0);
        // Rounded up: 4.2 seconds left reads 5.
        if (secondsLeft >= 0) mSecondsText->SetText(std::to_string(static_cast<int>(std::ceil(secondsLeft))));
    }
    if (mIcon) mIcon->SetActive(secondsLeft < 0);
}

void CountdownRing::OnEnable() {
    mCounting = false;
    if (eng::Image* ring = Ring()) ring->SetFillAmount(1);
    ShowMiddle(CountdownLength());
}

void CountdownRing::LateUpdate() {
    eng::Image* ring = Ring();
    if (!ring || !mAnimator) return;
    if (mAnimator->CurrentStateName() == mState) {
        mCounting = true;
        const eng::AnimatorStateInfo info = mAnimator->GetCurrentStateInfo();
        // At 0.25 of an 8 second state the fill is 0.75 and the text 6. The clamp stops a time
        // past 1 from giving a negative rest.
        const float left = 1 - std::clamp(info.normalizedTime, 0.0f, 1.0f);
        ring->SetFillAmount(left);
        ShowMiddle(left * info.length);
    } else if (mCounting) {
        // Played through: empty from now on, also when a video that did not play returns the
        // panel to the offer, which then no longer runs out.
        ring->SetFillAmount(0);
        ShowMiddle(-1);
    }
}

void CountdownRing::Visit(eng::FieldVisitor& v) {
    v.Field("mAnimator", mAnimator);
    v.Field("mState", mState);
    v.Field("mRing", mRing);
    v.Field("mSecondsText", mSecondsText);
    v.Field("mIcon", mIcon);
}

}  // namespace Tovric
