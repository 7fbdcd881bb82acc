#pragma once
// Building and blending orientations (world +X right, +Y up, +Z forward, left-handed).
#include <algorithm>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

// The rotation that turns +Z onto `forward` and leaves +Y as close to `up` as possible.
// A zero `forward` gives the identity; an `up` parallel to `forward` gives the shortest turn
// from +Z onto `forward`.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0, 1, 0));

// The 2D convention: a flat scene lies across the view axis, so an object in it faces out of
// the plane along `normal` (its +Z) and runs with its +Y along `direction`. This is the look
// rotation with the roles of the two vectors swapped.
glm::quat LookRotation2D(const glm::vec3& direction, const glm::vec3& normal);

// Normalised linear interpolation from `a` to `b` along the shorter arc; `t` is clamped to 0..1.
// Inline: track placement blends two rotations for every wagon it places.
[[gnu::always_inline]] inline glm::quat Nlerp(const glm::quat& a, const glm::quat& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // q and -q are the same orientation; blending towards the nearer one takes the short way.
    const glm::quat target = glm::dot(a, b) < 0.0f ? -b : b;
    return glm::normalize(a * (1.0f - t) + target * t);
}

}  // namespace eng
