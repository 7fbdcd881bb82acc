/*
 * Steps the registered animators once per tween phase, working from a snapshot so that the list
 * may change while behaviours run.
 */
#include "engine/anim/AnimatorSystem.h"

#include <algorithm>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"

namespace eng {

void AnimatorSystem::Add(Animator* animator) {
    // A second Add changes nothing; a duplicate entry would step the animator twice a frame.
    if (std::find(mAnimators.begin(), mAnimators.end(), animator) == mAnimators.end()) mAnimators.push_back(animator);
}

void AnimatorSystem::Remove(Animator* animator) {
    std::erase(mAnimators, animator);
}

void AnimatorSystem::OnTweens() {
    // Behaviours may switch animators off or on while the pass runs.
    std::vector<std::shared_ptr<Object>> pass;
    pass.reserve(mAnimators.size());
    for (Animator* a : mAnimators) pass.push_back(a->shared_from_this());
    const float dt = Time::DeltaTime();
    for (auto& o : pass) {
        auto* a = static_cast<Animator*>(o.get());
        // Checked just before each step, since an earlier animator's step may have destroyed,
        // disabled or held this one.
        if (!a->IsDestroyed() && a->IsActiveAndEnabled() && !a->Held() && !Engine::Current().IsPaused(a)) a->Step(dt);
    }
}

}  // namespace eng
