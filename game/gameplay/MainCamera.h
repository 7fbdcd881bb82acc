#pragma once
// Where gameplay finds the level's camera (the active object tagged "MainCamera") and where a
// world point appears in its view: through the object's own eng::Camera, the lens the level is
// drawn with, or the engine's default lens when the object carries none.
#include <glm/glm.hpp>

#include "engine/core/SceneObject.h"

namespace Tovric {

struct MainCamera {
    static constexpr const char* kTag = "MainCamera";

    // Null when the loaded scenes have no active camera object.
    static eng::SceneObject* Object();
    // 0..1 from the view's bottom-left corner (0.5, 0.5 at its centre); z is the distance in
    // front of the camera.
    static glm::vec3 WorldToViewportPoint(const eng::SceneObject& camera, const glm::vec3& world);
};

}  // namespace Tovric
