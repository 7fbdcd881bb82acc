#pragma once
// The six planes of a camera's view volume, to leave out of the drawing what cannot show. The
// software renderer pays for every triangle it is handed, inside the view or not.
#include <array>
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/MeshDrawList.h"

namespace eng {

class Frustum {
public:
    // From projection x view, OpenGL clip space (depth -1..1).
    explicit Frustum(const glm::mat4& viewProjection);
    // False only when the sphere lies wholly outside; a sphere that straddles a plane shows.
    bool MayShow(const glm::vec3& centre, float radius) const;
    // Appends to `out` the instances of `in` that may show. Every primitive is centred on its
    // origin, so `localRadius` (the shape's reach in its own space) scaled by the model's
    // longest axis bounds it.
    void Keep(const std::vector<MeshInstance>& in, float localRadius, std::vector<MeshInstance>& out) const;

private:
    std::array<glm::vec4, 6> mPlanes;  // inside where dot(xyz, p) + w >= 0, xyz of unit length
};

}  // namespace eng
