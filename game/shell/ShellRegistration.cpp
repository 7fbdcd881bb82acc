#include "game/GameRegistration.h"
#include "game/shell/EventManager.h"
#include "engine/scene/Registry.h"

namespace Tovric {

void RegisterShell() { eng::Registry::AddComponent<EventManager>(); }

}  // namespace Tovric
