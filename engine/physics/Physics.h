#pragma once
// Queries against the colliders taking part now (enabled, on active objects).
#include <glm/glm.hpp>
#include <limits>

#include "engine/math/Ray.h"

namespace eng {

class Collider;
class SceneObject;

struct RaycastHit {
    Collider* collider = nullptr;
    SceneObject* object = nullptr;
    glm::vec3 point{0};
    float distance = 0;
};

class Physics {
public:
    // The nearest collider the ray enters within `maxDistance`, triggers included. A volume that
    // holds the ray's origin is not hit (the ray leaves it rather than enters it), so a ray cast
    // from inside a pickup's trigger still finds the ground beyond. A zero direction hits nothing.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity());
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity()) {
        return Raycast(Ray{origin, direction}, hit, maxDistance);
    }
};

}  // namespace eng
