#pragma once
// Where gameplay finds the level's camera (the active object tagged "MainCamera") and where a
// world point appears in its view. The view is the engine's standard perspective lens (60
// degrees vertically, the screen's aspect) looking along the object's forward axis.
#include <glm/glm.hpp>

#include "engine/core/SceneObject.h"

namespace Tovric {

struct MainCamera {
    static constexpr const char* kTag = "MainCamera";
    static constexpr float kFieldOfView = 60.0f;

    // Null when the loaded scenes have no active camera object.
    static eng::SceneObject* Object();
    // 0..1 from the view's bottom-left corner (0.5, 0.5 at its centre); z is the distance in
    // front of the camera.
    static glm::vec3 WorldToViewportPoint(const eng::SceneObject& camera, const glm::vec3& world);
};

}  // namespace Tovric
