/*
 * Derives the view planes from a matrix and tests bounding spheres against them; Keep builds each
 * instance's sphere from its model matrix and filters with MayShow.
 */
#include "engine/render/Frustum.h"

#include <algorithm>
#include <cmath>

namespace eng {

Frustum::Frustum(const glm::mat4& m) {
    // glm stores columns, so a row is gathered across all four.
    auto row = [&](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    const glm::vec4 w = row(3);
    int k = 0;
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {1.0f, -1.0f}) {
            // Clip space keeps -w <= x <= w, which gives the planes w + x >= 0 and w - x >= 0.
            glm::vec4 p = w + sign * row(axis);
            // Unit normals make the plane test a true distance, comparable with a radius.
            const float length = glm::length(glm::vec3(p));
            // A plane without a direction becomes one that rejects nothing.
            mPlanes[static_cast<size_t>(k++)] = length > 0 ? p / length : glm::vec4(0, 0, 0, 1);
        }
}

bool Frustum::MayShow(const glm::vec3& c, float r) const {
    for (const glm::vec4& p : mPlanes)
        if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
    return true;
}

void Frustum::Keep(const std::vector<MeshInstance>& in, float localRadius, std::vector<MeshInstance>& out) const {
    for (const MeshInstance& i : in) {
        const float scale = std::sqrt(std::max({glm::dot(glm::vec3(i.model[0]), glm::vec3(i.model[0])),
                                                glm::dot(glm::vec3(i.model[1]), glm::vec3(i.model[1])),
                                                glm::dot(glm::vec3(i.model[2]), glm::vec3(i.model[2]))}));
        if (MayShow(glm::vec3(i.model[3]), localRadius * scale)) out.push_back(i);
    }
}

}  // namespace eng
