/*
 * Breaks each debug shape into separate line segments, written as pairs of coloured vertices ready
 * for GL_LINES. AppendDebugLines picks a builder by kind, and the builders all write through
 * Segment, which keeps the vertex count even. Vertices are added after whatever the list already
 * holds, so clearing it is up to the caller.
 */
#include "engine/render/DebugLines.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
void Segment(std::vector<DebugVertex>& out, const glm::vec3& a, const glm::vec3& b, const glm::vec4& color) {
    out.push_back({a, color});
    out.push_back({b, color});
}

// The vectors u and v span the circle's plane and carry the radius in their lengths; they must be
// perpendicular and equally long, or the result is an ellipse.
void Circle(std::vector<DebugVertex>& out, const glm::vec3& center, const glm::vec3& u, const glm::vec3& v,
            const glm::vec4& color) {
    constexpr float kStep = 2.0f * 3.14159265f / kWireSphereSegments;
    for (int i = 0; i < kWireSphereSegments; ++i) {
        const float t0 = kStep * static_cast<float>(i), t1 = kStep * static_cast<float>(i + 1);
        Segment(out, center + u * std::cos(t0) + v * std::sin(t0), center + u * std::cos(t1) + v * std::sin(t1), color);
    }
}

void Box(std::vector<DebugVertex>& out, const glm::vec3& center, const glm::vec3& size, const glm::vec4& color) {
    const glm::vec3 h = size * 0.5f;
    // Each bit of the index picks a side on one axis: bit 0 for x, bit 1 for y, bit 2 for z. With
    // size (2, 4, 6), corner 5 is the centre plus (1, -2, 3).
    auto corner = [&](int i) { return center + glm::vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z); };
    ForEachBoxEdge(corner, [&](const glm::vec3& a, const glm::vec3& b) { Segment(out, a, b, color); });
}

void Arrow(std::vector<DebugVertex>& out, const glm::vec3& from, const glm::vec3& to, const glm::vec4& color) {
    Segment(out, from, to, color);
    const glm::vec3 along = to - from;
    const float length = glm::length(along);
    // Too short to have a direction, and dividing by its length could produce NaNs; the shaft is
    // already added.
    if (length < 1e-5f) return;
    const glm::vec3 dir = along / length;
    // Two barbs in each of two planes through the shaft, so the head reads from any side.
    const glm::vec3 helper = std::abs(dir.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    // The helper switches to x for steep arrows, since a cross product with a nearly parallel
    // vector shrinks towards zero and could not be normalised reliably.
    const glm::vec3 side = glm::normalize(glm::cross(helper, dir));
    const glm::vec3 up = glm::cross(dir, side);
    // The head is a quarter of the shaft, capped at one unit: a length of 2 gives 0.5 with barbs
    // spreading 0.25, a length of 10 gives 1 and 0.5.
    const float head = std::min(length * 0.25f, 1.0f);
    const glm::vec3 back = to - dir * head;
    for (const glm::vec3& spread : {side, -side, up, -up}) Segment(out, to, back + spread * (head * 0.5f), color);
}
}  // namespace

void AppendDebugLines(const DebugShape& shape, std::vector<DebugVertex>& out) {
    switch (shape.kind) {
        case DebugShape::Kind::Line:
            Segment(out, shape.a, shape.b, shape.color);
            break;
        case DebugShape::Kind::WireSphere: {
            const float r = shape.radius;
            // One circle in each of the xy, yz and xz planes, so the outline reads as a sphere
            // from different sides.
            Circle(out, shape.a, {r, 0, 0}, {0, r, 0}, shape.color);
            Circle(out, shape.a, {0, r, 0}, {0, 0, r}, shape.color);
            Circle(out, shape.a, {r, 0, 0}, {0, 0, r}, shape.color);
            break;
        }
        case DebugShape::Kind::WireBox:
            Box(out, shape.a, shape.b, shape.color);
            break;
        case DebugShape::Kind::Arrow:
            Arrow(out, shape.a, shape.b, shape.color);
            break;
    }
}

}  // namespace eng
