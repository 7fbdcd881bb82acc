#include "engine/scene/Registry.h"
#include "game/GameRegistration.h"
#include "game/gameplay/GuiderManager.h"

namespace Tovric {

void RegisterGameplay() {
    eng::Registry::AddComponent<GuiderManager>();
}

}  // namespace Tovric
