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

void AppendDebugLines(const DebugShape& shape, std::vector<DebugVertex>& out);

}  // namespace eng
