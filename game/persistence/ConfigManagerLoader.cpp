/*
 * Adds a manager to its own object and marks that object persistent, or destroys the object if a
 * manager already exists.
 */
#include "game/persistence/ConfigManagerLoader.h"

#include "engine/core/Engine.h"
#include "game/persistence/ConfigManager.h"

namespace Tovric {

void ConfigManagerLoader::Awake() {
    if (ConfigManager::instanceExists()) {
        eng::Destroy(GetObject());
        return;
    }
    GetObject()->AddComponent<ConfigManager>();
    GetObject()->MarkPersistent();
}

}  // namespace Tovric
