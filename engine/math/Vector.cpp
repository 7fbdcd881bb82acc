#include "engine/math/Vector.h"

#include <cmath>

namespace eng {

namespace {
constexpr float kMinLength = 1e-12f;
}

float Angle(const glm::vec3& from, const glm::vec3& to) {
    if (glm::length(from) < kMinLength || glm::length(to) < kMinLength) return 0.0f;
    // atan2 of the cross and dot products stays accurate near 0 and 180, where acos does not.
    return glm::degrees(std::atan2(glm::length(glm::cross(from, to)), glm::dot(from, to)));
}

glm::vec3 NormalizeOr(const glm::vec3& v, const glm::vec3& fallback) {
    const float len = glm::length(v);
    return len < kMinLength ? fallback : v / len;
}

}  // namespace eng
