#pragma once
// The countdown of the fail panel's continue offer. Attached to the state of the panel's
// animator that plays while the offer stands: when that state has played once through and the
// panel is still waiting for the player, the offer is declined for them, once.
#include "engine/anim/StateMachineBehaviour.h"

namespace Tovric {

class FailedAnimatorStatus : public eng::StateMachineBehaviour {
    ENG_STATE_BEHAVIOUR(FailedAnimatorStatus)
public:
    bool recording = false;

    void Visit(eng::FieldVisitor& v) override;
    void OnStateEnter(eng::Animator&, const eng::AnimatorStateInfo&) override;
    void OnStateUpdate(eng::Animator&, const eng::AnimatorStateInfo& info) override;
    void OnStateExit(eng::Animator&, const eng::AnimatorStateInfo&) override;
};

}  // namespace Tovric
