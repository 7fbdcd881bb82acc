#pragma once
// A collider's volume in world space, with the overlap and ray tests the physics pass needs.
#include <glm/glm.hpp>
#include <optional>

namespace eng {

struct Aabb {
    glm::vec3 min{0};
    glm::vec3 max{0};
    bool Overlaps(const Aabb& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y && min.z <= o.max.z &&
               o.min.z <= max.z;
    }
};

struct WorldShape {
    enum class Kind { Sphere, Box };
    Kind kind = Kind::Sphere;
    glm::vec3 center{0};
    float radius = 0;       // spheres
    glm::mat3 axes{1};      // boxes: world directions of the box's local x, y and z (unit length)
    glm::vec3 halfSize{0};  // boxes: half the extent along each axis

    static WorldShape Sphere(const glm::vec3& center, float radius);
    static WorldShape Box(const glm::vec3& center, const glm::mat3& axes, const glm::vec3& halfSize);

    Aabb Bounds() const;
    // Touching counts as overlapping.
    bool Overlaps(const WorldShape& other) const;
    bool Contains(const glm::vec3& point) const;
    // Distance along the unit direction `dir` from `origin` to where the ray enters the volume;
    // none when it misses.
    std::optional<float> RayDistance(const glm::vec3& origin, const glm::vec3& dir) const;
};

}  // namespace eng
