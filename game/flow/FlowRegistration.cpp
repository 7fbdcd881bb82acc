/*
 * Adds the start-up, scene-changing and loading components to the engine's registry; none of their
 * methods is registered for wired events here.
 */
#include "game/flow/FlowRegistration.h"

#include "engine/scene/Registry.h"
#include "game/flow/GameManager.h"
#include "game/flow/LoadGame.h"
#include "game/flow/StartUp.h"

namespace Tovric {

void RegisterFlow() {
    eng::Registry::AddComponent<StartUp>();
    eng::Registry::AddComponent<GameManager>();
    eng::Registry::AddComponent<LoadGame>();
}

}  // namespace Tovric
