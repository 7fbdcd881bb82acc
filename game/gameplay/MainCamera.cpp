#include "game/gameplay/MainCamera.h"

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace Tovric {

eng::SceneObject* MainCamera::Object() {
    // Asked every frame by the controller: keep the last one found and look again only when
    // it is gone, inactive or no longer tagged.
    static eng::Ref<eng::SceneObject> found;
    if (eng::SceneObject* o = found.Get(); o && o->CompareTag(kTag) && o->ActiveInHierarchy()) return o;
    found = nullptr;
    for (eng::SceneObject* o : eng::Engine::Current().AllObjects())
        if (o->CompareTag(kTag) && o->ActiveInHierarchy()) {
            found = o;
            return o;
        }
    return nullptr;
}

glm::vec3 MainCamera::WorldToViewportPoint(const eng::SceneObject& camera, const glm::vec3& world) {
    if (const eng::Camera* lens = camera.GetComponent<eng::Camera>()) return lens->WorldToViewportPoint(world);
    const eng::Camera defaults;
    return eng::Camera::WorldToViewportPoint(camera.GetTransform(), defaults.fieldOfView, defaults.nearClipPlane,
                                             defaults.farClipPlane, world);
}

}  // namespace Tovric
