#include "engine/EngineRegistration.h"

#include "engine/input/SwipeDetector.h"
#include "engine/scene/Registry.h"

namespace eng {

void RegisterEngineComponents() {
    Registry::AddComponent<SwipeDetector>();
}

}  // namespace eng
