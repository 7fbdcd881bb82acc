/*
 * Adds the battle table and the battle manager to the engine's registry as components.
 */
#include "game/stage/StageRegistration.h"

#include "engine/scene/Registry.h"
#include "game/stage/BattleManager.h"
#include "game/stage/BattleTable.h"

namespace Tovric {

void RegisterStage() {
    eng::Registry::AddComponent<BattleTable>();
    eng::Registry::AddComponent<BattleManager>();
}

}  // namespace Tovric
