#pragma once
// Turns a track's polyline into shapes for the 3D pass: a ballast ribbon, two rails and
// sleepers at even spacing, all following the track's up (its normals) through curves and
// slopes. The engine knows no track; the game hands the polylines over (ShapeSources.h).
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/MeshDrawList.h"

namespace eng {

struct RailStyle {
    float gauge = 1.0f;  // between the rails' centres
    float railSize = 0.12f;
    float sleeperSpacing = 0.7f;
    float sleeperLength = 1.5f;
    float ballastWidth = 1.9f;
    glm::vec4 railColor{0.55f, 0.57f, 0.63f, 1};
    glm::vec4 sleeperColor{0.55f, 0.36f, 0.22f, 1};
    glm::vec4 ballastColor{0.78f, 0.7f, 0.56f, 1};
};

// `normals` may be empty or shorter than `points`; missing ones are straight up.
void AddRails(MeshDrawList& out, const std::vector<glm::vec3>& points, const std::vector<glm::vec3>& normals,
              const RailStyle& style = {});

}  // namespace eng
