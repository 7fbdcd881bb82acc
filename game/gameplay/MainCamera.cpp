#include "game/gameplay/MainCamera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/Screen.h"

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
    const eng::Transform& t = camera.GetTransform();
    const glm::vec3 eye = t.Position();
    const glm::mat4 view = glm::lookAtLH(eye, eye + t.Forward(), t.Up());
    const float aspect = static_cast<float>(eng::Screen::Width()) / static_cast<float>(eng::Screen::Height());
    const glm::mat4 projection = glm::perspectiveLH_NO(glm::radians(kFieldOfView), aspect, 0.3f, 1000.0f);
    const glm::vec4 seen = view * glm::vec4(world, 1.0f);
    const glm::vec4 clip = projection * seen;
    // Behind the camera the point flips through w; z tells the caller which side it is on.
    const float w = clip.w != 0.0f ? clip.w : 1e-6f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, seen.z};
}

}  // namespace Tovric
