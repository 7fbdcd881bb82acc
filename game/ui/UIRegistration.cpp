#include "engine/scene/Registry.h"
#include "game/GameRegistration.h"
#include "game/ui/BasePanel.h"

namespace Tovric {

void RegisterUI() {
    eng::Registry::AddComponent<BasePanel>();
    eng::Registry::AddMethod<BasePanel>("Open", &BasePanel::Open);
    eng::Registry::AddMethod<BasePanel>("Close", &BasePanel::Close);
}

}  // namespace Tovric
