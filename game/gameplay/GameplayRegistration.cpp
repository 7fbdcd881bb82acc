/*
 * Registers the gameplay components with the engine's registry, then four PlayerController methods
 * under text names, which is how the level's swipe detector reaches them.
 */
#include "game/gameplay/GameplayRegistration.h"

#include "engine/scene/Registry.h"
#include "game/gameplay/CameraFollower.h"
#include "game/gameplay/DirPointer.h"
#include "game/gameplay/Gold.h"
#include "game/gameplay/GuiderManager.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/PlayerTrainDelegete.h"
#include "game/gameplay/Pointer.h"
#include "game/gameplay/SawItem.h"
#include "game/gameplay/TrainInitializer.h"
#include "game/gameplay/TrainNode.h"
#include "game/gameplay/TrainNodeHead.h"
#include "game/gameplay/TrainNodeWeagon.h"
#include "game/gameplay/Tree.h"
#include "game/gameplay/TreeManager.h"
#include "game/gameplay/TriggerBalls.h"

namespace Tovric {

// Types are passed as template arguments, so each needs its header included above; a component
// that scene files are to name has to be added here.
void RegisterGameplay() {
    eng::Registry::AddComponent<GuiderManager>();
    eng::Registry::AddComponent<Tree>();
    eng::Registry::AddComponent<Gold>();
    eng::Registry::AddComponent<PlayerTrainDelegete>();
    eng::Registry::AddComponent<TrainNodeHead>();
    eng::Registry::AddComponent<TrainNodeWeagon>();
    eng::Registry::AddComponent<PlayerController>();
    eng::Registry::AddComponent<TrainNode>();
    eng::Registry::AddComponent<TrainInitializer>();
    eng::Registry::AddComponent<TreeManager>();
    eng::Registry::AddComponent<SawItem>();
    eng::Registry::AddComponent<TriggerBalls>();
    eng::Registry::AddComponent<DirPointer>();
    eng::Registry::AddComponent<Pointer>();
    eng::Registry::AddComponent<CameraFollower>();

    // The level's swipe detector calls these.
    eng::Registry::AddMethod<PlayerController>("TryToTrunUp", &PlayerController::TryToTrunUp);
    // The string is what a wired event refers to, separate from the C++ name: renaming the method
    // alone leaves the string as it was, while changing the string cuts off scenes that still use
    // the old one. The spelling "Trun" therefore has to match the scene files.
    eng::Registry::AddMethod<PlayerController>("TryToTrunDown", &PlayerController::TryToTrunDown);
    eng::Registry::AddMethod<PlayerController>("TryToTrunLeft", &PlayerController::TryToTrunLeft);
    eng::Registry::AddMethod<PlayerController>("TryToTrunRight", &PlayerController::TryToTrunRight);
}

}  // namespace Tovric
