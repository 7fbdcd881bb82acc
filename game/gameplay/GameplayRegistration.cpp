#include "engine/scene/Registry.h"
#include "game/GameRegistration.h"
#include "game/gameplay/Gold.h"
#include "game/gameplay/GuiderManager.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/PlayerTrainDelegete.h"
#include "game/gameplay/TrainNode.h"
#include "game/gameplay/TrainNodeHead.h"
#include "game/gameplay/TrainNodeWeagon.h"
#include "game/gameplay/Tree.h"

namespace Tovric {

void RegisterGameplay() {
    eng::Registry::AddComponent<GuiderManager>();
    eng::Registry::AddComponent<Tree>();
    eng::Registry::AddComponent<Gold>();
    eng::Registry::AddComponent<PlayerController>();
    eng::Registry::AddComponent<PlayerTrainDelegete>();
    eng::Registry::AddComponent<TrainNode>();
    eng::Registry::AddComponent<TrainNodeHead>();
    eng::Registry::AddComponent<TrainNodeWeagon>();
}

}  // namespace Tovric
