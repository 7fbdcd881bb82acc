#pragma once
// An axis-aligned box given by its centre and half-extents. Faces count as inside, so boxes
// that only touch intersect.
#include <glm/glm.hpp>

namespace eng {

struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};

    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    glm::vec3 size() const { return extents * 2.0f; }

    bool Contains(const glm::vec3& point) const {
        return glm::all(glm::greaterThanEqual(point, min())) && glm::all(glm::lessThanEqual(point, max()));
    }
    bool Intersects(const Bounds& other) const {
        return glm::all(glm::lessThanEqual(min(), other.max())) && glm::all(glm::greaterThanEqual(max(), other.min()));
    }
};

}  // namespace eng
