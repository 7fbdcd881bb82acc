/*
 * Builds look rotations from three perpendicular axes made with cross products, handling
 * separately the inputs that leave those axes undefined.
 */
#include "engine/math/Rotation.h"

#include <algorithm>

#include "engine/math/Vector.h"

namespace eng {

namespace {
constexpr float kParallel = 1e-6f;
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    const glm::vec3 z = NormalizeOr(forward, glm::vec3(0));
    if (z == glm::vec3(0)) return glm::quat(1, 0, 0, 0);
    const glm::vec3 side = glm::cross(up, z);
    // A zero `up` ends here too, since its cross product is also zero and could not be normalised
    // below.
    if (glm::length(side) < kParallel) return glm::quat(glm::vec3(0, 0, 1), z);
    const glm::vec3 x = glm::normalize(side);
    const glm::vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

glm::quat LookRotation2D(const glm::vec3& direction, const glm::vec3& normal) {
    return LookRotation(normal, direction);
}

}  // namespace eng
