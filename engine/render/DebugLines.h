#pragma once
// Debug shapes as line segments: every two vertices are one segment, in world space, ready for
// the line pass (and for tests, which check the segments without a GL context).
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/DebugDraw.h"

namespace eng {

struct DebugVertex {
    glm::vec3 position;
    glm::vec4 color;
};

// Steps around each of a wire sphere's three great circles.
constexpr int kWireSphereSegments = 24;

// The twelve edges of a box whose eight corners `corner(0..7)` gives, corner i having bit 0, 1
// and 2 set for the far side along the box's first, second and third axis: the pairs of corners
// that differ in exactly one bit.
template <class Corner, class Edge>
void ForEachBoxEdge(Corner&& corner, Edge&& edge) {
    for (int i = 0; i < 8; ++i)
        for (int bit = 1; bit < 8; bit <<= 1)
            if (!(i & bit)) edge(corner(i), corner(i | bit));
}

void AppendDebugLines(const DebugShape& shape, std::vector<DebugVertex>& out);

}  // namespace eng
