#pragma once
// Vertex data of the primitive shapes (see MeshKind.h for their sizes). Triangles wind so that
// cross(b - a, c - a) points out of the shape.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/MeshKind.h"

namespace eng {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
};

// `segments`: steps around round shapes (at least 3).
MeshData BuildPrimitive(MeshKind kind, int segments = 24);
// The two flat faces of a Cylinder or Disc without the side between them: for one seen so thin
// that its side would not show.
MeshData BuildRimless(MeshKind kind, int segments);
// The height of a Cylinder or Disc, whose side BuildRimless leaves out.
float RoundHeight(MeshKind kind);

}  // namespace eng
