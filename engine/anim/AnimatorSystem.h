#pragma once
// Advances the enabled animators once a frame, in the tween phase.
#include <vector>

#include "engine/core/Engine.h"

namespace eng {

class Animator;

class AnimatorSystem : public System {
public:
    void Add(Animator* animator);
    void Remove(Animator* animator);
    void OnTweens() override;

private:
    std::vector<Animator*> mAnimators;
};

}  // namespace eng
