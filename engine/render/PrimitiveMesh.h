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

// The faces of a shape, to build it without some: a flat face turned away from the eye is never
// seen, and a shape drawn without it spares the vertices and triangles. A Box has the six axis
// faces; a Slab its top and its two sides along X; a Cylinder or Disc its round side, its top and
// bottom; a Cone its side and its bottom; a Sphere and a Plane are always whole.
enum ShapePart : unsigned {
    kPartMinusX = 1u << 0,
    kPartPlusX = 1u << 1,
    kPartBottom = 1u << 2,  // towards -Y
    kPartTop = 1u << 3,     // towards +Y
    kPartMinusZ = 1u << 4,
    kPartPlusZ = 1u << 5,
    kPartSide = 1u << 6,  // round around Y
    kAllParts = (1u << 7) - 1,
};

// `segments`: steps around round shapes (at least 3); `parts`: the faces to build.
MeshData BuildPrimitive(MeshKind kind, int segments = 24, unsigned parts = kAllParts);
// The two flat faces of a Cylinder or Disc without the side between them: for one seen so thin
// that its side would not show.
MeshData BuildRimless(MeshKind kind, int segments);
// The height of a Cylinder or Disc, whose side BuildRimless leaves out.
float RoundHeight(MeshKind kind);

}  // namespace eng
