#pragma once
// Where a follower was last placed on its branch. Computed each movement step, never stored.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

struct DistanceData {
    int Index = 0;  // segment from vertex Index to vertex Index + 1
    glm::vec3 Position{0};
    glm::quat Rotation{1, 0, 0, 0};
};
