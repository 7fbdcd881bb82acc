#include "engine/render/PrimitiveMesh.h"

#include <algorithm>
#include <glm/gtc/constants.hpp>

namespace eng {

namespace {

class Builder {
public:
    explicit Builder(MeshData& out) : mOut(out) {}

    uint32_t Vertex(const glm::vec3& p, const glm::vec3& n) {
        mOut.vertices.push_back({p, glm::normalize(n)});
        // The index of the vertex just added, which callers keep for Triangle and Quad.
        return static_cast<uint32_t>(mOut.vertices.size() - 1);
    }

    // Winds the triangle outwards whatever order it was given in, so no shape can come out
    // inside-out by a slip of the index order.
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        const auto& v = mOut.vertices;
        const glm::vec3 face = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
        // The sum of the corner normals stands for the outward side; if the face's cross product
        // points against it, swapping two corners reverses the winding.
        const glm::vec3 outward = v[a].normal + v[b].normal + v[c].normal;
        if (glm::dot(face, outward) < 0) std::swap(b, c);
        mOut.indices.insert(mOut.indices.end(), {a, b, c});
    }

    // The corners must run around the outline in either direction, since both triangles share the
    // diagonal from a to c.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    // Flat face of a round shape at height y, facing up or down: a fan from one corner of its
    // outline, which covers it with two triangles and a vertex fewer than one from its centre.
    void Cap(float y, float radius, int segments, bool up) {
        const glm::vec3 n{0, up ? 1.0f : -1.0f, 0};
        const uint32_t first = static_cast<uint32_t>(mOut.vertices.size());
        for (int i = 0; i < segments; ++i) Vertex(Ring(i, segments, radius, y), n);
        for (int i = 1; i + 1 < segments; ++i)
            Triangle(first, first + static_cast<uint32_t>(i), first + static_cast<uint32_t>(i + 1));
    }

    static glm::vec3 Ring(int i, int segments, float radius, float y) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
        return {radius * glm::cos(a), y, radius * glm::sin(a)};
    }

private:
    MeshData& mOut;
};

// The faces of `parts` (kPartMinusX... in the order of axis and sign).
void BuildBox(Builder& b, unsigned parts) {
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.0f, 1.0f}) {
            if (!(parts & (1u << (2 * axis + (sign > 0 ? 1 : 0))))) continue;
            glm::vec3 n{0};
            n[axis] = sign;
            const glm::vec3 u = axis == 1 ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
            const glm::vec3 w = glm::cross(n, u);
            const glm::vec3 c = n * 0.5f;
            b.Quad(b.Vertex(c - u * 0.5f - w * 0.5f, n), b.Vertex(c + u * 0.5f - w * 0.5f, n),
                   b.Vertex(c + u * 0.5f + w * 0.5f, n), b.Vertex(c - u * 0.5f + w * 0.5f, n));
        }
}

void BuildCylinder(Builder& b, int segments, float height, unsigned parts) {
    const float h = height * 0.5f;
    if (parts & kPartSide) {
        std::vector<uint32_t> bottom, top;
        for (int i = 0; i <= segments; ++i) {
            const glm::vec3 p = Builder::Ring(i, segments, 0.5f, 0);
            bottom.push_back(b.Vertex(p + glm::vec3(0, -h, 0), p));
            top.push_back(b.Vertex(p + glm::vec3(0, h, 0), p));
        }
        for (int i = 0; i < segments; ++i) b.Quad(bottom[i], bottom[i + 1], top[i + 1], top[i]);
    }
    if (parts & kPartTop) b.Cap(h, 0.5f, segments, true);
    if (parts & kPartBottom) b.Cap(-h, 0.5f, segments, false);
}

void BuildCone(Builder& b, int segments, unsigned parts) {
    // The side leans by radius over height (0.5 over 1), which sets its normal's slope. Its
    // corners around the rim are shared by the faces either side; each face has its own tip,
    // leaning the way of the face's middle.
    if (parts & kPartSide) {
        std::vector<uint32_t> rim;
        for (int i = 0; i < segments; ++i) {
            const glm::vec3 p = Builder::Ring(i, segments, 0.5f, -0.5f);
            rim.push_back(b.Vertex(p, {p.x * 2, 0.5f, p.z * 2}));
        }
        for (int i = 0; i < segments; ++i) {
            const glm::vec3 mid = Builder::Ring(2 * i + 1, 2 * segments, 1.0f, 0);
            const uint32_t tip = b.Vertex({0, 0.5f, 0}, {mid.x, 0.5f, mid.z});
            b.Triangle(rim[static_cast<size_t>(i)], rim[static_cast<size_t>((i + 1) % segments)], tip);
        }
    }
    if (parts & kPartBottom) b.Cap(-0.5f, 0.5f, segments, false);
}

void BuildSphere(Builder& b, int segments) {
    const int stacks = std::max(2, segments / 2);
    std::vector<std::vector<uint32_t>> rows;
    for (int s = 0; s <= stacks; ++s) {
        // phi runs from the bottom pole at 0 to the top pole at pi, so rows are stored from low to
        // high.
        const float phi = glm::pi<float>() * static_cast<float>(s) / static_cast<float>(stacks);
        std::vector<uint32_t> row;
        for (int i = 0; i <= segments; ++i) {
            const glm::vec3 ring = Builder::Ring(i, segments, glm::sin(phi), -glm::cos(phi));
            row.push_back(b.Vertex(ring * 0.5f, ring));
        }
        rows.push_back(std::move(row));
    }
    for (int s = 0; s < stacks; ++s)
        for (int i = 0; i < segments; ++i) {
            const auto &lo = rows[s], &hi = rows[s + 1];
            // All points of a pole row coincide, so the triangle with two corners there would have
            // no area; the first and last stacks therefore get one triangle per step instead of
            // two.
            if (s > 0) b.Triangle(lo[i], lo[i + 1], hi[i + 1]);
            if (s < stacks - 1) b.Triangle(lo[i], hi[i + 1], hi[i]);
        }
}

// Two triangles, however far it is scaled: the 3D pass works out a plane's fog at each pixel.
void BuildPlane(Builder& b) {
    const glm::vec3 n{0, 1, 0};
    b.Quad(b.Vertex({-0.5f, 0, -0.5f}, n), b.Vertex({0.5f, 0, -0.5f}, n), b.Vertex({0.5f, 0, 0.5f}, n),
           b.Vertex({-0.5f, 0, 0.5f}, n));
}

}  // namespace

MeshData BuildPrimitive(MeshKind kind, int segments, unsigned parts) {
    segments = std::max(3, segments);
    MeshData out;
    Builder b(out);
    switch (kind) {
        case MeshKind::Box:
            BuildBox(b, parts);
            break;
        case MeshKind::Cylinder:
            BuildCylinder(b, segments, RoundHeight(kind), parts);
            break;
        case MeshKind::Cone:
            BuildCone(b, segments, parts);
            break;
        case MeshKind::Sphere:
            BuildSphere(b, segments);
            break;
        case MeshKind::Disc:
            BuildCylinder(b, segments, RoundHeight(kind), parts);
            break;
        case MeshKind::Plane:
            BuildPlane(b);
            break;
        case MeshKind::Slab:
            // Nothing underneath nor at the ends, which lie on the ground and against the next piece.
            BuildBox(b, parts & (kPartTop | kPartMinusX | kPartPlusX));
            break;
    }
    return out;
}

float RoundHeight(MeshKind kind) {
    return kind == MeshKind::Disc ? 0.1f : 1.0f;
}

MeshData BuildRimless(MeshKind kind, int segments) {
    return BuildPrimitive(kind, segments, kPartTop | kPartBottom);
}

}  // namespace eng
