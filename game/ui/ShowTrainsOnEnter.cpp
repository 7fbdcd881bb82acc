/*
 * Passes the animator's state entry on to the store page beside it, if there is one.
 */
#include "game/ui/ShowTrainsOnEnter.h"

#include "engine/anim/Animator.h"
#include "game/ui/TrainStoreSubPanel.h"

namespace Tovric {

void ShowTrainsOnEnter::OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&) {
    if (auto* page = animator.GetComponent<TrainStoreSubPanel>()) page->ShowTrains();
}

}  // namespace Tovric
