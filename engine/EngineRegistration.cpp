#include "engine/EngineRegistration.h"

#include "engine/scene/Registry.h"

namespace eng {

void RegisterEngineComponents() {}

}  // namespace eng
