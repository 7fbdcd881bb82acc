#include "engine/EngineRegistration.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Registry.h"

namespace eng {

void RegisterEngineComponents() {
    Registry::AddComponent<SphereCollider>();
    Registry::AddComponent<BoxCollider>();
}

}  // namespace eng
