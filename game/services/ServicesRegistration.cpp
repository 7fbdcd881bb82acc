/*
 * Enters three service components in the engine's registry, then binds four AppsflyerManager
 * handlers there, each under a string spelled like its method.
 */
#include "game/services/ServicesRegistration.h"

#include "engine/scene/Registry.h"
#include "game/services/ADItem.h"
#include "game/services/AdManager.h"
#include "game/services/AppsflyerManager.h"

namespace Tovric {

void RegisterServices() {
    eng::Registry::AddComponent<AdManager>();
    eng::Registry::AddComponent<ADItem>();
    eng::Registry::AddComponent<AppsflyerManager>();
    // The attribution SDK calls these on the manager's object by name.
    eng::Registry::AddMethod<AppsflyerManager>("didReceiveConversionData", &AppsflyerManager::didReceiveConversionData);
    // The string, not the C++ name, is what a call by name has to match, so it must stay as it is
    // even if the method is renamed.
    eng::Registry::AddMethod<AppsflyerManager>("didReceiveConversionDataWithError",
                                               &AppsflyerManager::didReceiveConversionDataWithError);
    eng::Registry::AddMethod<AppsflyerManager>("onAppOpenAttribution", &AppsflyerManager::onAppOpenAttribution);
    eng::Registry::AddMethod<AppsflyerManager>("onAppOpenAttributionFailure",
                                               &AppsflyerManager::onAppOpenAttributionFailure);
}

}  // namespace Tovric
