#include "engine/scene/Registry.h"
#include "game/GameRegistration.h"
#include "game/gameplay/Gold.h"
#include "game/gameplay/GuiderManager.h"
#include "game/gameplay/Tree.h"

namespace Tovric {

void RegisterGameplay() {
    eng::Registry::AddComponent<GuiderManager>();
    eng::Registry::AddComponent<Tree>();
    eng::Registry::AddComponent<Gold>();
}

}  // namespace Tovric
