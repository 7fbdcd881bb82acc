/*
 * Switches the shown member by firing the hide trigger on the old animator before the show trigger
 * on the new one.
 */
#include "game/behaviours/AnimatorGroupTrigger.h"

#include "engine/scene/FieldVisitor.h"

namespace Tovric {

void AnimatorGroupTrigger::OnClickTriggerAnimator(eng::Animator* trigger) {
    if (mAnimator) mAnimator->SetTrigger(mTiggerHide);
    mAnimator = trigger;
    // A null trigger leaves no member shown.
    if (mAnimator) mAnimator->SetTrigger(mTiggerShow);
}

void AnimatorGroupTrigger::Visit(eng::FieldVisitor& v) {
    v.Field("mAnimator", mAnimator);
    v.Field("mTiggerShow", mTiggerShow);
    v.Field("mTiggerHide", mTiggerHide);
}

}  // namespace Tovric
