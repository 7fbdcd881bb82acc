#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/scene/FieldVisitor.h"

namespace eng {

void Camera::Visit(FieldVisitor& v) {
    v.Field("fieldOfView", fieldOfView);
    v.Field("nearClipPlane", nearClipPlane);
    v.Field("farClipPlane", farClipPlane);
    v.Field("backgroundColor", backgroundColor);
}

Camera* Camera::Main() {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return nullptr;
    Camera* first = nullptr;
    for (Camera* c : engine->FindObjectsOfType<Camera>()) {
        if (!c->Enabled()) continue;
        if (c->GetObject()->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

float Camera::Aspect() const {
    return static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    const glm::vec3 eye = t.Position();
    return glm::lookAtLH(eye, eye + t.Forward(), t.Up());
}

glm::mat4 Camera::ProjectionMatrix() const {
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), Aspect(), nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = ProjectionMatrix() * view;
    // A point behind the camera flips through w; the depth tells callers which side it is on.
    const float w = clip.w != 0.0f ? clip.w : 1e-6f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(Screen::Width()), v.y * static_cast<float>(Screen::Height()), v.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    const float tanHalf = glm::tan(glm::radians(fieldOfView) * 0.5f);
    const glm::vec3 local{(viewport.x * 2.0f - 1.0f) * tanHalf * Aspect() * viewport.z,
                          (viewport.y * 2.0f - 1.0f) * tanHalf * viewport.z, viewport.z};
    return GetTransform().Position() + GetTransform().Rotation() * local;
}

Ray Camera::ViewportPointToRay(const glm::vec2& viewport) const {
    const glm::vec3 origin = ViewportToWorldPoint({viewport, nearClipPlane});
    const glm::vec3 far = ViewportToWorldPoint({viewport, nearClipPlane + 1.0f});
    return {origin, glm::normalize(far - origin)};
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    return ViewportPointToRay(
        {screen.x / static_cast<float>(Screen::Width()), screen.y / static_cast<float>(Screen::Height())});
}

}  // namespace eng
