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
    float fieldOfView = 60.0f;  // vertical, degrees, on a 9:16 screen (see VerticalAngle)
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    glm::vec4 backgroundColor{0.53f, 0.81f, 0.98f, 1.0f};

    Camera();
    ~Camera() override;

    void Visit(FieldVisitor& v) override;

    // The enabled camera on an active object tagged "MainCamera", else the first enabled camera.
    static Camera* Main();

    float Aspect() const;
    // The vertical angle the view actually has, in degrees. Scenes are framed for a 9:16
    // portrait screen: on a narrower one (phones are 9:19.5 and taller) a fixed vertical angle
    // would cut the sides of a level off, so the angle opens up until the view is as wide as
    // on 9:16, showing more above and below; a wider screen keeps `fov` and shows more at the
    // sides.
    static float VerticalAngle(float fov);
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
