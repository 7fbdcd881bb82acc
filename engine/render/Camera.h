#pragma once
// A perspective camera. The main camera is the one the renderer draws through and the one game
// code asks to map between the world and the screen; it works the same in headless runs.
//
// Viewport points run 0..1 from the bottom-left corner of the view, screen points are pixels
// from the bottom-left corner; the z of both is the distance in front of the camera.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/math/Ray.h"

namespace eng {
class Transform;
}

namespace eng {

class Camera : public Component {
    ENG_COMPONENT(Camera)
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    glm::vec4 backgroundColor{0.53f, 0.81f, 0.98f, 1.0f};

    Camera();
    ~Camera() override;

    void Visit(FieldVisitor& v) override;

    // The enabled camera on an active object tagged "MainCamera", else the first enabled camera.
    static Camera* Main();

    float Aspect() const;
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;

    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    // The same through a lens with these values on `eye`, for code that holds a camera object
    // without a Camera (which then sees through the default lens).
    static glm::vec3 WorldToViewportPoint(const Transform& eye, float fieldOfView, float nearClip, float farClip,
                                          const glm::vec3& world);
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    Ray ViewportPointToRay(const glm::vec2& viewport) const;
    Ray ScreenPointToRay(const glm::vec2& screen) const;
};

}  // namespace eng
