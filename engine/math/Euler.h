#pragma once
// Euler angles in degrees, applied Z first, then X, then Y (world +X right, +Y up, +Z forward).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

glm::quat EulerToQuat(const glm::vec3& degrees);
// Angles in [0, 360); at the poles (X = +-90) the whole turn about the vertical goes to Y.
glm::vec3 QuatToEuler(const glm::quat& q);

}  // namespace eng
