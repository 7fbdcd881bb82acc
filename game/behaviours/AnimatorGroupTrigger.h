#pragma once
// One member of a group shown at a time, as with tabs: each tab's button is wired to
// OnClickTriggerAnimator with the animator of its page; the page shown so far is told to hide
// and the new one to show.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Tovric {

class AnimatorGroupTrigger : public eng::Component {
    ENG_COMPONENT(AnimatorGroupTrigger)
public:
    eng::Ref<eng::Animator> mAnimator;  // the member shown now
    std::string mTiggerShow = "Show";
    std::string mTiggerHide = "Hide";

    void OnClickTriggerAnimator(eng::Animator* trigger);

    void Visit(eng::FieldVisitor& v) override;
};

}  // namespace Tovric
