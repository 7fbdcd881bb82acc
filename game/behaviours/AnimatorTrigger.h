#pragma once
// Lets a button fire an animator trigger: wire its click to OnClickTriggerAnimator with the
// trigger's name.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Tovric {

class AnimatorTrigger : public eng::Component {
    ENG_COMPONENT(AnimatorTrigger)
public:
    eng::Ref<eng::Animator> mAnimator;

    void OnClickTriggerAnimator(const std::string& trigger);

    void Visit(eng::FieldVisitor& v) override;
};

}  // namespace Tovric
