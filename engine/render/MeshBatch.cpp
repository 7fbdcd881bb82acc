/*
 * Measures a fixed set of opaque shapes once for culling and turns them into one world-space
 * triangle list on request. The constructor and Bake both walk the shapes through ForEachOpaque,
 * which goes kind by kind and, within a kind, in the order added.
 */
#include "engine/render/MeshBatch.h"

#include <algorithm>
#include <array>

#include "engine/render/PrimitiveMesh.h"

namespace eng {

namespace {
const MeshData& Primitive(MeshKind kind) {
    // Built on first use and kept for the rest of the run, so the references handed out stay
    // valid.
    static const std::array<MeshData, kMeshKindCount> all = [] {
        std::array<MeshData, kMeshKindCount> a;
        for (int i = 0; i < kMeshKindCount; ++i) a[static_cast<size_t>(i)] = BuildPrimitive(static_cast<MeshKind>(i));
        return a;
    }();
    return all[static_cast<size_t>(kind)];
}

template <typename Visit>
void ForEachOpaque(const MeshDrawList& shapes, Visit visit) {
    for (int k = 0; k < kMeshKindCount; ++k) {
        const auto kind = static_cast<MeshKind>(k);
        for (const MeshInstance& i : shapes.Opaque(kind)) visit(Primitive(kind), i);
    }
}
}  // namespace

MeshBatch::MeshBatch(MeshDrawList shapes) : mShapes(std::move(shapes)) {
    glm::vec3 low(0), high(0);
    bool any = false;
    ForEachOpaque(mShapes, [&](const MeshData& mesh, const MeshInstance& i) {
        ++mOpaqueCount;
        for (const MeshVertex& v : mesh.vertices) {
            const glm::vec3 p(i.model * glm::vec4(v.position, 1));
            low = any ? glm::min(low, p) : p;
            high = any ? glm::max(high, p) : p;
            any = true;
        }
    });
    // The sphere around the bounding box: a box of 2 x 2 x 1 has a diagonal of 3 and so a radius
    // of 1.5. With no opaque shapes both stay zero.
    mCentre = (low + high) * 0.5f;
    mRadius = glm::length(high - low) * 0.5f;
}

void MeshBatch::Bake(std::vector<Vertex>& vertices, std::vector<uint32_t>& indices) const {
    vertices.clear();
    indices.clear();
    ForEachOpaque(mShapes, [&](const MeshData& mesh, const MeshInstance& i) {
        const auto first = static_cast<uint32_t>(vertices.size());
        for (const MeshVertex& v : mesh.vertices)
            vertices.push_back(
                {glm::vec3(i.model * glm::vec4(v.position, 1)), glm::normalize(i.normal * v.normal), i.color});
        // Mesh indices count from 0, so they are shifted past the vertices already there: after a
        // mesh of 4, index 2 becomes 6.
        for (uint32_t index : mesh.indices) indices.push_back(first + index);
    });
}

}  // namespace eng
