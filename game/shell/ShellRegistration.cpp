/*
 * Makes the seven shell component types known to the engine's registry. BundleLevel is not among
 * them because it is an engine system, reached through GetSystem, and not a component placed on an
 * object.
 */
#include "engine/scene/Registry.h"
#include "game/GameRegistration.h"
#include "game/shell/AssetBundleLauncher.h"
#include "game/shell/DonotDestory.h"
#include "game/shell/EventManager.h"
#include "game/shell/GameManager.h"
#include "game/shell/LoadGame.h"
#include "game/shell/LoadingPanel.h"
#include "game/shell/StartUp.h"

namespace Tovric {

void RegisterShell() {
    eng::Registry::AddComponent<EventManager>();
    eng::Registry::AddComponent<StartUp>();
    eng::Registry::AddComponent<GameManager>();
    eng::Registry::AddComponent<DonotDestory>();
    eng::Registry::AddComponent<LoadingPanel>();
    eng::Registry::AddComponent<LoadGame>();
    eng::Registry::AddComponent<AssetBundleLauncher>();
}

}  // namespace Tovric
