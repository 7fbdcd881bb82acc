/*
 * Adds the save-data owner and two configuration components to the engine's registry, each named
 * only by its type, with no object passed in.
 */
#include "game/persistence/PersistenceRegistration.h"

#include "engine/scene/Registry.h"
#include "game/persistence/ConfigManager.h"
#include "game/persistence/ConfigManagerLoader.h"
#include "game/persistence/DataManager.h"

namespace Tovric {

void RegisterPersistence() {
    eng::Registry::AddComponent<DataManager>();
    eng::Registry::AddComponent<ConfigManager>();
    eng::Registry::AddComponent<ConfigManagerLoader>();
}

}  // namespace Tovric
