/*
 * Enters four shell components in the engine's registry; no methods are bound by name here, so
 * this covers only the component types themselves.
 */
#include "game/shell/ShellRegistration.h"

#include "engine/scene/Registry.h"
#include "game/shell/AssetBundleLauncher.h"
#include "game/shell/DonotDestory.h"
#include "game/shell/EventManager.h"
#include "game/shell/LoadingPanel.h"

namespace Tovric {

void RegisterShell() {
    eng::Registry::AddComponent<EventManager>();
    eng::Registry::AddComponent<DonotDestory>();
    eng::Registry::AddComponent<LoadingPanel>();
    eng::Registry::AddComponent<AssetBundleLauncher>();
}

}  // namespace Tovric
