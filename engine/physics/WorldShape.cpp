/*
 * Implements the geometry behind the trigger pass and ray casts for spheres and oriented boxes.
 * The two factories fill only the fields their kind uses, and the public methods pick the matching
 * helper by kind. Box work is mostly done in the box's own frame, reached by transposing its axes,
 * which inverts them only while they are orthonormal. Touching surfaces count as overlapping, but
 * a point on the surface is not contained.
 */
#include "engine/physics/WorldShape.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

bool SphereSphere(const WorldShape& a, const WorldShape& b) {
    const glm::vec3 d = a.center - b.center;
    const float r = a.radius + b.radius;
    // Comparing squares avoids a root; it relies on radii not being negative.
    return glm::dot(d, d) <= r * r;
}

bool SphereBox(const WorldShape& s, const WorldShape& b) {
    // The box's nearest point to the sphere's centre, found in the box's own frame.
    const glm::vec3 local = glm::transpose(b.axes) * (s.center - b.center);
    // When the centre lies inside the box the clamp changes nothing, so the distance is 0 and they
    // overlap.
    const glm::vec3 nearest = glm::clamp(local, -b.halfSize, b.halfSize);
    const glm::vec3 d = local - nearest;
    return glm::dot(d, d) <= s.radius * s.radius;
}

// Separating axis test over the 15 candidate axes of two oriented boxes.
bool BoxBox(const WorldShape& a, const WorldShape& b) {
    // A small bias keeps nearly parallel edge pairs from producing a bogus separating axis.
    constexpr float kEpsilon = 1e-6f;
    glm::mat3 r, absR;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // Column i of r holds a's axis i measured along each axis of b, so all later tests can
            // work in a's frame.
            r[i][j] = glm::dot(a.axes[i], b.axes[j]);
            absR[i][j] = std::abs(r[i][j]) + kEpsilon;
        }
    const glm::vec3 tw = b.center - a.center;
    const glm::vec3 t(glm::dot(tw, a.axes[0]), glm::dot(tw, a.axes[1]), glm::dot(tw, a.axes[2]));
    const glm::vec3& ea = a.halfSize;
    const glm::vec3& eb = b.halfSize;

    // Face axes of a: the boxes are apart if the centre distance along one exceeds both projected
    // half-sizes. Aligned boxes of half-size 1 part at distance 3, as 3 > 1 + 1, but touch at 2.
    for (int i = 0; i < 3; ++i) {
        const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (std::abs(t[i]) > ea[i] + rb) return false;
    }
    // Face axes of b, with the centre offset carried over from a's frame through r.
    for (int j = 0; j < 3; ++j) {
        const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        const float tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::abs(tj) > ra + eb[j]) return false;
    }
    // Cross products of one edge from each box. Such an axis is perpendicular to both edges, so
    // each box contributes only its other two half-sizes. The axes are not unit length, but both
    // sides of the comparison scale alike.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            const float d = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::abs(d) > ra + rb) return false;
        }
    }
    return true;
}

// Solves the quadratic for the nearer crossing and requires a unit `dir`, since the squared term's
// factor is taken as 1. From 5 units before the centre of a radius 1 sphere, b = -5, c = 24 and
// disc = 1, giving distance 4.
std::optional<float> RaySphere(const WorldShape& s, const glm::vec3& origin, const glm::vec3& dir) {
    const glm::vec3 m = origin - s.center;
    const float b = glm::dot(m, dir);
    const float c = glm::dot(m, m) - s.radius * s.radius;
    if (c > 0 && b > 0) return std::nullopt;  // outside and pointing away
    const float disc = b * b - c;
    if (disc < 0) return std::nullopt;
    // From inside the sphere the nearer root is negative, so the distance becomes 0.
    return std::max(0.0f, -b - std::sqrt(disc));
}

std::optional<float> RayBox(const WorldShape& box, const glm::vec3& origin, const glm::vec3& dir) {
    const glm::mat3 toLocal = glm::transpose(box.axes);
    const glm::vec3 o = toLocal * (origin - box.center);
    const glm::vec3 d = toLocal * dir;
    // Starting at 0 rather than minus infinity rejects boxes wholly behind the origin, and makes
    // an origin inside return 0.
    float enter = 0, leave = INFINITY;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces never crosses them; it misses unless it already
        // runs between them, and dividing is avoided.
        if (std::abs(d[i]) < 1e-12f) {
            if (std::abs(o[i]) > box.halfSize[i]) return std::nullopt;
            continue;
        }
        float t0 = (-box.halfSize[i] - o[i]) / d[i];
        float t1 = (box.halfSize[i] - o[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        // The ray is inside the box only while between all three pairs of faces: the latest entry
        // and the earliest exit bound that stretch, and it is empty once they cross.
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return std::nullopt;
    }
    return enter;
}

}  // namespace

WorldShape WorldShape::Sphere(const glm::vec3& center, float radius) {
    WorldShape s;
    s.kind = Kind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

WorldShape WorldShape::Box(const glm::vec3& center, const glm::mat3& axes, const glm::vec3& halfSize) {
    WorldShape s;
    s.kind = Kind::Box;
    s.center = center;
    s.axes = axes;
    s.halfSize = halfSize;
    return s;
}

Aabb WorldShape::Bounds() const {
    glm::vec3 extent;
    if (kind == Kind::Sphere) {
        extent = glm::vec3(radius);
    } else {
        // Sums each axis's share along world axis i. A box of half-size 1 turned 45 degrees about
        // Y reaches 0.707 + 0.707, about 1.414, in X and Z, but still 1 in Y.
        for (int i = 0; i < 3; ++i)
            extent[i] = std::abs(axes[0][i]) * halfSize[0] + std::abs(axes[1][i]) * halfSize[1] +
                        std::abs(axes[2][i]) * halfSize[2];
    }
    return Aabb{center - extent, center + extent};
}

bool WorldShape::Overlaps(const WorldShape& other) const {
    if (kind == Kind::Sphere && other.kind == Kind::Sphere) return SphereSphere(*this, other);
    if (kind == Kind::Sphere) return SphereBox(*this, other);
    if (other.kind == Kind::Sphere) return SphereBox(other, *this);
    return BoxBox(*this, other);
}

bool WorldShape::Contains(const glm::vec3& point) const {
    if (kind == Kind::Sphere) {
        const glm::vec3 d = point - center;
        // Strict, unlike the overlap tests, so Physics::Raycast does not skip a volume whose
        // surface holds the origin.
        return glm::dot(d, d) < radius * radius;
    }
    const glm::vec3 local = glm::transpose(axes) * (point - center);
    return std::abs(local.x) < halfSize.x && std::abs(local.y) < halfSize.y && std::abs(local.z) < halfSize.z;
}

std::optional<float> WorldShape::RayDistance(const glm::vec3& origin, const glm::vec3& dir) const {
    return kind == Kind::Sphere ? RaySphere(*this, origin, dir) : RayBox(*this, origin, dir);
}

}  // namespace eng
