// The primitive shapes must be closed the right way round (the renderer culls back faces),
// fit their unit cube, and carry unit normals.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/render/PrimitiveMesh.h"
#include "tests/support/CaseName.h"

namespace {

// One row of the shape table: the extent is measured from the origin, so 0.5 means the shape runs
// from -0.5 to 0.5 on that axis.
struct ShapeCase {
    eng::MeshKind kind;
    glm::vec3 extent;  // half size along each axis
};

class PrimitiveMeshTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(PrimitiveMeshTest, FitsItsBoxWindsOutwardsAndHasUnitNormals) {
    const ShapeCase c = GetParam();
    const eng::MeshData m = eng::BuildPrimitive(c.kind, 16);
    // These two stop the test at once: with no indices the winding loop below would pass without
    // checking a triangle, and with a count that is not a multiple of 3 it would read past the
    // end.
    ASSERT_FALSE(m.indices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);

    // The box starts inside out, so the first vertex replaces both corners.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const auto& v : m.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    }
    // Both ends are compared, so a shape of the right size that sits off centre fails too.
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(hi[axis], c.extent[axis], 1e-4f) << "axis " << axis;
        EXPECT_NEAR(lo[axis], -c.extent[axis], 1e-4f) << "axis " << axis;
    }

    // Every shape is convex around its centre (the plane only has one side, facing up), so a
    // face turned outwards points away from the centre.
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        const glm::vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                        d = m.vertices[m.indices[i + 2]].position;
        const glm::vec3 face = glm::cross(b - a, d - a);
        // The cross product's length is twice the triangle's area; a triangle squeezed to a line
        // or point has no facing to test.
        if (glm::length(face) < 1e-8f) continue;
        // A plane's triangles have their middle at height 0, so its dot product with an upward
        // normal would be 0 and fail; straight up is used instead.
        const glm::vec3 away = c.kind == eng::MeshKind::Plane ? glm::vec3(0, 1, 0) : (a + b + d) / 3.0f;
        EXPECT_GT(glm::dot(face, away), 0.0f) << eng::MeshKindName(c.kind) << " triangle " << i / 3;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, PrimitiveMeshTest,
                         ::testing::Values(ShapeCase{eng::MeshKind::Box, {0.5f, 0.5f, 0.5f}},
                                           ShapeCase{eng::MeshKind::Cylinder, {0.5f, 0.5f, 0.5f}},
                                           ShapeCase{eng::MeshKind::Cone, {0.5f, 0.5f, 0.5f}},
                                           ShapeCase{eng::MeshKind::Sphere, {0.5f, 0.5f, 0.5f}},
                                           ShapeCase{eng::MeshKind::Disc, {0.5f, 0.05f, 0.5f}},
                                           ShapeCase{eng::MeshKind::Plane, {0.5f, 0.0f, 0.5f}},
                                           ShapeCase{eng::MeshKind::Slab, {0.5f, 0.5f, 0.5f}}),
                         [](const auto& shape) { return test::CaseName(eng::MeshKindName(shape.param.kind)); });

TEST(PrimitiveMeshTest, ASlabIsABoxWithoutItsBottomAndEnds) {
    // Six faces of two triangles with three indices each make 36; the slab's 18 leave three faces,
    // the top and the two long sides.
    EXPECT_EQ(eng::BuildPrimitive(eng::MeshKind::Box).indices.size(), 36u);
    const eng::MeshData slab = eng::BuildPrimitive(eng::MeshKind::Slab);
    EXPECT_EQ(slab.indices.size(), 18u);
    for (const auto& v : slab.vertices) {
        EXPECT_GE(v.normal.y, 0.0f) << "nothing faces down";
        EXPECT_EQ(v.normal.z, 0.0f) << "nothing faces along the piece";
    }
}

// A round shape seen too thin for its side to show is drawn with its two faces alone, exactly
// where the whole shape has them.
TEST(PrimitiveMeshTest, ARimlessShapeIsTheFacesOfTheWholeOne) {
    for (eng::MeshKind kind : {eng::MeshKind::Cylinder, eng::MeshKind::Disc}) {
        const eng::MeshData whole = eng::BuildPrimitive(kind, 12), rimless = eng::BuildRimless(kind, 12);
        EXPECT_EQ(rimless.indices.size(), 2u * 3 * (12 - 2)) << eng::MeshKindName(kind) << ": two fans of 12 corners";
        for (const auto& v : rimless.vertices) {
            EXPECT_EQ(std::abs(v.normal.y), 1.0f);
            EXPECT_NEAR(std::abs(v.position.y), eng::RoundHeight(kind) / 2, 1e-6f);
            bool inWhole = false;
            for (const auto& w : whole.vertices)
                inWhole = inWhole || (w.position == v.position && w.normal == v.normal);
            EXPECT_TRUE(inWhole) << eng::MeshKindName(kind);
        }
    }
}

// The 3D pass draws each instance without the faces its eye cannot see: the parts of a shape
// are its whole cut along its faces, each part the faces it names, facing the way it says.
TEST(PrimitiveMeshTest, EachPartIsTheFacesOfTheWholeItNames) {
    struct Part {
        unsigned bit;
        glm::vec3 facing;  // of every corner's normal, or zero for the round side
    };
    const Part parts[] = {{eng::kPartMinusX, {-1, 0, 0}}, {eng::kPartPlusX, {1, 0, 0}},
                          {eng::kPartBottom, {0, -1, 0}}, {eng::kPartTop, {0, 1, 0}},
                          {eng::kPartMinusZ, {0, 0, -1}}, {eng::kPartPlusZ, {0, 0, 1}},
                          {eng::kPartSide, {0, 0, 0}}};
    for (eng::MeshKind kind :
         {eng::MeshKind::Box, eng::MeshKind::Slab, eng::MeshKind::Cylinder, eng::MeshKind::Disc, eng::MeshKind::Cone}) {
        const eng::MeshData whole = eng::BuildPrimitive(kind, 12);
        size_t triangles = 0;
        for (const Part& part : parts) {
            const eng::MeshData m = eng::BuildPrimitive(kind, 12, part.bit);
            triangles += m.indices.size();
            for (const auto& v : m.vertices) {
                if (part.facing != glm::vec3(0))
                    EXPECT_EQ(v.normal, part.facing) << eng::MeshKindName(kind) << " part " << part.bit;
                else
                    EXPECT_LT(std::abs(v.normal.y), 0.9f) << eng::MeshKindName(kind) << " side";
                bool inWhole = false;
                for (const auto& w : whole.vertices)
                    inWhole = inWhole || (w.position == v.position && w.normal == v.normal);
                EXPECT_TRUE(inWhole) << eng::MeshKindName(kind) << " part " << part.bit;
            }
        }
        EXPECT_EQ(triangles, whole.indices.size()) << eng::MeshKindName(kind) << ": the parts make up the whole";
    }
}

TEST(MeshKindTest, NamesReadInAnyCaseAndUnknownNamesAreRefused) {
    EXPECT_EQ(eng::ParseMeshKind("cone"), eng::MeshKind::Cone);
    EXPECT_EQ(eng::ParseMeshKind("DISC"), eng::MeshKind::Disc);
    EXPECT_FALSE(eng::ParseMeshKind("Torus"));
    EXPECT_FALSE(eng::ParseMeshKind(""));
    // The loop relies on the enum values running from 0 without gaps up to the count, and shows
    // that each name reads back as the kind it came from.
    for (int i = 0; i < eng::kMeshKindCount; ++i) {
        const auto kind = static_cast<eng::MeshKind>(i);
        EXPECT_EQ(eng::ParseMeshKind(eng::MeshKindName(kind)), kind);
    }
}

}  // namespace
