#pragma once
// A state behaviour for a store page's appear state: entering it starts the page's staggered
// reveal of its cards (TrainStoreSubPanel::ShowTrains). The page's animator enters its default
// state each time the page's object becomes active, so every page that comes into view, by the
// store opening or by a page change, reveals its cards row by row.
#include "engine/anim/StateMachineBehaviour.h"

namespace Tovric {

class ShowTrainsOnEnter : public eng::StateMachineBehaviour {
    ENG_STATE_BEHAVIOUR(ShowTrainsOnEnter)
public:
    void OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo& info) override;
};

}  // namespace Tovric
