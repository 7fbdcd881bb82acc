/*
 * Hands the trigger name from a wired call to the animator in mAnimator, its one visited field.
 */
#include "game/behaviours/AnimatorTrigger.h"

#include "engine/scene/FieldVisitor.h"

namespace Tovric {

void AnimatorTrigger::OnClickTriggerAnimator(const std::string& trigger) {
    mAnimator->SetTrigger(trigger);
}

void AnimatorTrigger::Visit(eng::FieldVisitor& v) {
    v.Field("mAnimator", mAnimator);
}

}  // namespace Tovric
