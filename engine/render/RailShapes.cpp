#include "engine/render/RailShapes.h"

#include <cmath>

namespace eng {

namespace {
// A box whose local Z runs along `forward`, Y along `up`, centred at `centre`.
glm::mat4 Oriented(const glm::vec3& centre, const glm::vec3& forward, const glm::vec3& up, const glm::vec3& size) {
    const glm::vec3 right = glm::normalize(glm::cross(up, forward));
    const glm::vec3 trueUp = glm::cross(forward, right);
    glm::mat4 m(1);
    m[0] = glm::vec4(right * size.x, 0);
    m[1] = glm::vec4(trueUp * size.y, 0);
    m[2] = glm::vec4(forward * size.z, 0);
    m[3] = glm::vec4(centre, 1);
    return m;
}

glm::vec3 UpAt(const std::vector<glm::vec3>& normals, size_t i) {
    if (i < normals.size() && glm::length(normals[i]) > 1e-6f) return glm::normalize(normals[i]);
    return {0, 1, 0};
}

// A stretch of track laid as one piece: the segments of a straight run share one ballast bed
// and one length of each rail, which look the same as a piece per segment (each the same box
// continued) for a fraction of the triangles. However long: the 3D pass draws the track as a
// batch, whose fog it works out at each pixel.

struct Run {
    glm::vec3 a, b, forward, up;
    float length;
};

std::vector<Run> Runs(const std::vector<glm::vec3>& points, const std::vector<glm::vec3>& normals) {
    std::vector<Run> runs;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const glm::vec3 a = points[i], b = points[i + 1];
        const float length = glm::length(b - a);
        if (length < 1e-5f) continue;
        const glm::vec3 forward = (b - a) / length;
        glm::vec3 up = glm::normalize(UpAt(normals, i) + UpAt(normals, i + 1));
        // A normal along the track itself says nothing about which way is up.
        if (std::abs(glm::dot(up, forward)) > 0.99f)
            up = std::abs(forward.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
        // Straight on with the same up, to within half a thousandth of a radian.
        constexpr float kSame = 1e-7f;
        if (!runs.empty() && 1.0f - glm::dot(runs.back().forward, forward) < kSame &&
            1.0f - glm::dot(runs.back().up, up) < kSame) {
            Run& r = runs.back();
            r.b = b;
            r.length = glm::length(r.b - r.a);
            continue;
        }
        runs.push_back({a, b, forward, up, length});
    }
    return runs;
}
}  // namespace

void AddRails(MeshDrawList& out, const std::vector<glm::vec3>& points, const std::vector<glm::vec3>& normals,
              const RailStyle& style) {
    const float h = style.railSize;
    float untilSleeper = style.sleeperSpacing * 0.5f;
    for (const Run& run : Runs(points, normals)) {
        const glm::vec3 a = run.a, b = run.b, up = run.up;
        const float length = run.length;
        const glm::vec3 forward = (b - a) / length;
        const glm::vec3 right = glm::normalize(glm::cross(up, forward));
        const glm::vec3 mid = (a + b) * 0.5f;
        // Segments overlap a little so that curves show no gaps at the joints.
        const float joined = length + h;

        // Slabs: 6 triangles each, no faces underneath or at the joints, which no one sees.
        out.Add(MeshKind::Slab, Oriented(mid + up * 0.02f, forward, up, {style.ballastWidth, 0.04f, joined}),
                style.ballastColor);
        for (float side : {-0.5f, 0.5f})
            out.Add(MeshKind::Slab,
                    Oriented(mid + right * (side * style.gauge) + up * (0.1f + h * 0.5f), forward, up, {h, h, joined}),
                    style.railColor);

        float along = untilSleeper;
        while (along < length) {
            // Turned across the track, so that its faces towards and away from the train stay.
            out.Add(MeshKind::Slab,
                    Oriented(a + forward * along + up * 0.07f, right, up, {0.24f, 0.07f, style.sleeperLength}),
                    style.sleeperColor);
            along += style.sleeperSpacing;
        }
        untilSleeper = along - length;
    }
}

}  // namespace eng
