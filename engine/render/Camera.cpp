/*
 * Maps points between the world, the viewport and the screen for a perspective camera, and picks
 * the camera that Main answers with. Constructor and destructor keep a shared list of living
 * cameras, which Main tries before a full object search. ViewFrom and Projection build the
 * matrices for both the renderer and WorldToViewportPoint, while ViewportToWorldPoint undoes the
 * same mapping with plain trigonometry, so a change to the lens has to be made in both places. The
 * aspect ratio is read from Screen on each call, so results follow a resize at once.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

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

namespace {
// Every camera alive, so that Main need not search every object of a level (thousands of trees
// and pickups) each time a score pops up.
std::vector<Camera*>& Living() {
    // Created on first use, so a camera constructed during static initialisation still finds a
    // ready list.
    static std::vector<Camera*> cameras;
    return cameras;
}

// Tests the object itself as well as its ancestors; a null object gives false.
bool UnderPrefab(const SceneObject* o) {
    for (; o; o = o->Parent())
        if (o->IsPrefabAsset()) return true;
    return false;
}

// The one camera Main could answer, or nullptr when there are several to choose between (or none).
Camera* OnlyCandidate() {
    Camera* only = nullptr;
    for (Camera* c : Living()) {
        const SceneObject* o = c->GetObject();
        if (!o || o->IsDestroyed() || UnderPrefab(o) || !o->ActiveInHierarchy() || !c->Enabled()) continue;
        // A second usable camera means the tag has to decide, which is left to the search in Main.
        if (only) return nullptr;
        only = c;
    }
    return only;
}
}  // namespace

Camera::Camera() {
    Living().push_back(this);
}

// Without this removal OnlyCandidate would follow a dangling pointer on the next call to Main.
Camera::~Camera() {
    auto& living = Living();
    living.erase(std::remove(living.begin(), living.end(), this), living.end());
}

Camera* Camera::Main() {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return nullptr;
    // With a single candidate, the search below could only find that one.
    if (Camera* only = OnlyCandidate()) return only;
    Camera* first = nullptr;
    for (Camera* c : engine->FindObjectsOfType<Camera>()) {
        if (!c->Enabled()) continue;
        // A tagged camera wins at once; otherwise the first enabled one found is kept as the
        // fallback, and null comes back if there was none.
        if (c->GetObject()->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

namespace {
// The left-handed view puts what lies ahead at positive z, which lets WorldToViewportPoint return
// view.z as the depth.
glm::mat4 ViewFrom(const Transform& t) {
    const glm::vec3 eye = t.Position();
    return glm::lookAtLH(eye, eye + t.Forward(), t.Up());
}
float ScreenAspect() {
    return static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
}
glm::mat4 Projection(float fieldOfView, float nearClip, float farClip) {
    return glm::perspectiveLH_NO(glm::radians(Camera::VerticalAngle(fieldOfView)), ScreenAspect(), nearClip, farClip);
}
}  // namespace

float Camera::Aspect() const {
    return ScreenAspect();
}

// Scales the tangent of the half angle, not the angle, because the view's width grows with the
// tangent. For 60 degrees on a 9:19.5 screen, tan(30) = 0.577 times 0.5625 / 0.4615 gives 0.704,
// so the angle opens to about 70.3 degrees.
float Camera::VerticalAngle(float fov) {
    constexpr float kFramedAspect = static_cast<float>(Screen::kDefaultWidth) / Screen::kDefaultHeight;
    const float aspect = ScreenAspect();
    if (aspect >= kFramedAspect) return fov;
    return glm::degrees(2.0f * glm::atan(glm::tan(glm::radians(fov) * 0.5f) * kFramedAspect / aspect));
}

glm::mat4 Camera::ViewMatrix() const {
    return ViewFrom(GetTransform());
}

glm::mat4 Camera::ProjectionMatrix() const {
    return Projection(fieldOfView, nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    return WorldToViewportPoint(GetTransform(), fieldOfView, nearClipPlane, farClipPlane, world);
}

glm::vec3 Camera::WorldToViewportPoint(const Transform& eye, float fov, float nearClip, float farClip,
                                       const glm::vec3& world) {
    const glm::vec4 view = ViewFrom(eye) * glm::vec4(world, 1.0f);
    const glm::vec4 clip = Projection(fov, nearClip, farClip) * view;
    // A point behind the camera flips through w; the depth tells callers which side it is on.
    const float w = clip.w != 0.0f ? clip.w : 1e-6f;
    // Dividing by w gives -1..1 across the view, and halving and shifting turns that into 0..1; a
    // point straight ahead lands on 0.5, 0.5.
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(Screen::Width()), v.y * static_cast<float>(Screen::Height()), v.z};
}

// At depth z the view reaches z * tanHalf above and below its centre, and that times the aspect to
// each side. On a 540 by 960 screen at 60 degrees, viewport (1, 0.5, 10) lies 10 ahead and about
// 3.25 to the right. A depth of zero gives the camera's own position whatever x and y are.
glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    const float tanHalf = glm::tan(glm::radians(VerticalAngle(fieldOfView)) * 0.5f);
    const glm::vec3 local{(viewport.x * 2.0f - 1.0f) * tanHalf * Aspect() * viewport.z,
                          (viewport.y * 2.0f - 1.0f) * tanHalf * viewport.z, viewport.z};
    return GetTransform().Position() + GetTransform().Rotation() * local;
}

// The ray starts on the near plane, not at the eye. The second point is one unit deeper along the
// same line of sight, so the difference is never zero when normalised.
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
