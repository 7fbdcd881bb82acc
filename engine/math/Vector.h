#pragma once
// Small vector helpers shared by the engine and the game (world +X right, +Y up, +Z forward).
#include <glm/glm.hpp>

namespace eng {

// Unsigned angle between two directions in degrees, 0..180; 0 when either has no length.
float Angle(const glm::vec3& from, const glm::vec3& to);

// `v` scaled to unit length, or `fallback` when `v` is too short to have a direction.
glm::vec3 NormalizeOr(const glm::vec3& v, const glm::vec3& fallback);

}  // namespace eng
