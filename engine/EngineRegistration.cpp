#include "engine/EngineRegistration.h"

#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Registry.h"

namespace eng {

void RegisterEngineComponents() {
    Registry::AddComponent<Camera>();
    Registry::AddComponent<DirectionalLight>();
    Registry::AddComponent<MeshRenderer>();
}

}  // namespace eng
