/*
 * Checks how a branch's nodes become sampled lists of positions, tangents, normals, speed factors
 * and running distances, and the cubic Bezier arithmetic beneath them. Tests put the settings into
 * a VeltraData, hand nodes to AddBranch, which samples at once, and read the lists from the Branch
 * it returns. Settings must therefore be in place before AddBranch; a later change shows up only
 * after another UpdateBranch. The returned Branch lives inside the network, so comparing two
 * builds needs a copy of the first.
 */
#include <cmath>

#include "tests/game/track/TrackFixture.h"

namespace {

constexpr float kEps = 1e-5f;

// Compares component by component, so a failure names the axis that is off. The tolerance is
// absolute, which suits the small coordinates used here.
void ExpectVec(const glm::vec3& expected, const glm::vec3& actual, float eps = kEps) {
    EXPECT_NEAR(expected.x, actual.x, eps);
    EXPECT_NEAR(expected.y, actual.y, eps);
    EXPECT_NEAR(expected.z, actual.z, eps);
}

class SplineCreationTest : public test::TrackTest {};

TEST_F(SplineCreationTest, VertexCountsShareTheJointsAndALoopAddsItsClosingSegment) {
    struct Case {
        int nodes, smoothness;
        bool looped;
        size_t vertices;
    };
    // An open branch of n nodes has n - 1 segments of S samples, and neighbouring segments share
    // one: 5 nodes at S = 20 give 4 x 20 - 3 = 77. A loop has n segments and n - 1 shared samples:
    // 3 nodes give 3 x 20 - 2 = 58. A single node has no segment, so its lists are empty.
    const Case cases[] = {
        {2, 20, false, 20}, {3, 20, false, 39}, {3, 5, false, 9},  {5, 20, false, 77},
        {2, 20, true, 39},  {3, 20, true, 58},  {1, 20, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nodes << " nodes, S " << c.smoothness << (c.looped ? ", looped" : ""));
        VeltraData d;
        d.Smoothness = c.smoothness;
        d.IsLooped = c.looped;
        std::vector<Node> nodes;
        // x alternates between 0 and 3, so the counts do not rest on all nodes lying on one
        // straight line.
        for (int i = 0; i < c.nodes; ++i) nodes.push_back(Free(glm::vec3(3.0f * (i % 2), 0, 10.0f * i)));
        const Branch& b = AddBranch(d, 1, nodes);
        EXPECT_EQ(c.vertices, b.Vertices.size());
        EXPECT_EQ(c.vertices, b.Tangents.size());
        EXPECT_EQ(c.vertices, b.Normals.size());
        EXPECT_EQ(c.vertices, b.SpeedFactor.size());
        // ASSERT, not EXPECT: front() and back() below are undefined on an empty list.
        ASSERT_EQ(c.vertices, b.VertexDistance.size());
        if (c.vertices == 0) {
            EXPECT_EQ(0.0f, b.BranchDistance);
            continue;
        }
        EXPECT_EQ(0.0f, b.VertexDistance.front());
        // Distance is a running sum of step lengths: it may stand still but must not fall, and its
        // last entry is the branch length itself.
        for (size_t i = 1; i < b.VertexDistance.size(); ++i) EXPECT_LE(b.VertexDistance[i - 1], b.VertexDistance[i]);
        EXPECT_EQ(b.VertexDistance.back(), b.BranchDistance);
    }
}

TEST_F(SplineCreationTest, ALoopClosesOnItsFirstNode) {
    const glm::vec3 corners[] = {{0, 0, 0}, {2.5f, 0, 0}, {2.5f, 0, 2.5f}, {0, 0, 2.5f}};
    std::vector<Node> nodes;
    for (const auto& c : corners) nodes.push_back(Free(c));
    VeltraData open, looped;
    looped.IsLooped = true;
    // Three sides of 2.5 when open, four when looped. The two networks are separate, so both can
    // use key 1.
    EXPECT_NEAR(7.5f, AddBranch(open, 1, nodes).BranchDistance, kEps);
    const Branch& b = AddBranch(looped, 1, nodes);
    EXPECT_NEAR(10.0f, b.BranchDistance, kEps);
    ExpectVec(corners[0], b.Vertices.back());
    // The last sample repeats the first node's position but keeps the direction of arrival, from
    // (0, 0, 2.5) back to the origin.
    ExpectVec(glm::vec3(0, 0, -1), b.Tangents.back());
}

TEST_F(SplineCreationTest, TwoFreeNodesTenApartMakeAStraightBranch) {
    VeltraData d;
    const Branch& b = AddBranch(d, 1, {Free(glm::vec3(0, 0, 0), 100), Free(glm::vec3(0, 0, 10), 50)});
    ASSERT_EQ(20u, b.Vertices.size());
    EXPECT_NEAR(10.0f, b.BranchDistance, kEps);
    ExpectVec(glm::vec3(0, 0, 1), b.Tangents[0]);
    for (size_t i = 0; i < 20; ++i) {
        // On the line, spaced evenly in the curve parameter: distance is the way along it.
        EXPECT_EQ(0.0f, b.Vertices[i].x);
        EXPECT_EQ(0.0f, b.Vertices[i].y);
        EXPECT_NEAR(b.Vertices[i].z, b.VertexDistance[i], kEps);
        EXPECT_EQ(b.Tangents[0], b.Tangents[i]);
        // The factor falls linearly from 100 to 50 over 19 intervals: sample 1 has about 97.37,
        // sample 19 has 50.
        EXPECT_NEAR(100.0f - 50.0f * i / 19, b.SpeedFactor[i], 1e-3f);
    }
    ExpectVec(glm::vec3(0, 0, 10), b.Vertices.back());
}

TEST_F(SplineCreationTest, SmoothNodesBendTheSegmentTowardsTheirHandles) {
    // Handles on the line from A to B: the curve stays on it, unevenly spaced. With S = 21 the
    // middle sample is t = 0.5: z = (0 + 3 x 1 + 3 x 7 + 10) / 8 = 4.25.
    VeltraData d;
    d.Smoothness = 21;
    // The control points are A, A's second handle at z = 1, B's first handle at z = 7, and B. The
    // outer handles at -1 and 13 have no influence on this segment.
    const Branch& b = AddBranch(
        d, 1, {Smooth(Point({0, 0, 0}), {0, 0, -1}, {0, 0, 1}), Smooth(Point({0, 0, 10}), {0, 0, 7}, {0, 0, 13})});
    ExpectVec(glm::vec3(0, 0, 4.25f), b.Vertices[10]);
    // Uneven spacing does not change the length: the samples stay in order along the line, so
    // their gaps still add up to 10.
    EXPECT_NEAR(10.0f, b.BranchDistance, kEps);
}

TEST_F(SplineCreationTest, NormalsComeFromTheReferenceAxisTwistedAboutTheTangent) {
    const float h = std::sqrt(0.5f);
    struct Case {
        const char* name;
        RefAxis axis;
        glm::vec3 to;  // the branch runs from the origin to here
        int twist;
        glm::vec3 normal;
    };
    // The axis loses its part along the tangent, is normalised, then turns right-handed about the
    // tangent. Climbing at 45 degrees, Y without its part along (0, h, h) is (0, 0.5, -0.5), which
    // normalises to (0, h, -h). Turning Y by 90 about +Z gives -X, about +X it gives +Z.
    const Case cases[] = {
        {"level, axis Y", RefAxis::Y, {0, 0, 10}, 0, {0, 1, 0}},
        {"level, twist 90", RefAxis::Y, {0, 0, 10}, 90, {-1, 0, 0}},
        {"along X, twist 90", RefAxis::Y, {10, 0, 0}, 90, {0, 0, 1}},
        {"axis X", RefAxis::X, {0, 0, 10}, 0, {1, 0, 0}},
        {"climbing at 45", RefAxis::Y, {0, 10, 10}, 0, {0, h, -h}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VeltraData d;
        d.ReferenceAxis = c.axis;
        Node a = Free(glm::vec3(0)), b = Free(c.to);
        // Equal twist at both ends of a straight branch means one expected normal holds for all
        // its samples.
        a.NormalFactor = b.NormalFactor = c.twist;
        for (const glm::vec3& n : AddBranch(d, 1, {a, b}).Normals) ExpectVec(c.normal, n);
    }
}

TEST_F(SplineCreationTest, MeshOrientationBlendsTheNodesStoredNormalsWithoutRenormalising) {
    VeltraData d;
    d.MeshOrientation = true;
    d.Smoothness = 21;
    Node a = Free(glm::vec3(0)), b = Free(glm::vec3(0, 0, 10));
    a.Normal = {1, 0, 0};
    b.Normal = {0, 1, 0};
    const Branch& br = AddBranch(d, 1, {a, b});
    // Halfway, the blend is only about 0.71 long; a renormalised one would be (0.71, 0.71, 0).
    ExpectVec(glm::vec3(0.5f, 0.5f, 0), br.Normals[10]);
    ExpectVec(glm::vec3(1, 0, 0), br.Normals.front());
    ExpectVec(glm::vec3(0, 1, 0), br.Normals.back());
}

TEST_F(SplineCreationTest, RebuildingGivesIdenticalListsAndNodesKeepTheFrameOnThem) {
    // With mesh orientation the build reads normals from the nodes and also leaves the frame on
    // them, so what one build writes must not alter the next. Both modes are run for that reason.
    for (bool meshOrientation : {false, true}) {
        SCOPED_TRACE(meshOrientation ? "mesh orientation" : "reference axis");
        VeltraData d;
        d.MeshOrientation = meshOrientation;
        Node a = Free(glm::vec3(0)), c = Free(glm::vec3(10, 0, 20));
        Node b = Smooth(Point({2, 0, 10}), {0, 0, 8}, {4, 1, 12});
        a.NormalFactor = 30;
        b.Normal = {0, 1, 0};
        c.Normal = {1, 1, 0};
        Branch& br = AddBranch(d, 1, {a, b, c});
        // A copy, because the rebuild overwrites the lists br refers to.
        const Branch first = br;
        SplineCreationClass::UpdateBranch(d, br);
        // Compared without tolerance: even rounding drift between two builds counts as a change.
        EXPECT_EQ(first.Vertices, br.Vertices);
        EXPECT_EQ(first.Tangents, br.Tangents);
        EXPECT_EQ(first.Normals, br.Normals);
        EXPECT_EQ(first.SpeedFactor, br.SpeedFactor);
        EXPECT_EQ(first.VertexDistance, br.VertexDistance);
        EXPECT_EQ(first.BranchDistance, br.BranchDistance);
        // The middle node sits on the joint sample, vertex S - 1.
        EXPECT_EQ(br.Tangents[19], br.Nodes[1].Tangent);
        EXPECT_EQ(br.Normals[19], br.Nodes[1].Normal);
        EXPECT_EQ(br.Tangents.front(), br.Nodes[0].Tangent);
        EXPECT_EQ(br.Tangents.back(), br.Nodes[2].Tangent);
    }
}

TEST_F(SplineCreationTest, BezierPointAndTangentMatchHandComputedValues) {
    const glm::vec3 p0(0, 0, 0), p1(0, 0, 1), p2(1, 0, 2), p3(1, 0, 3);
    // At t = 0.5 the weights are 1/8, 3/8, 3/8 and 1/8, so x = (3 + 1) / 8 = 0.5 and z = (3 + 6 +
    // 3) / 8 = 1.5.
    ExpectVec(glm::vec3(0.5f, 0, 1.5f), SplineCreationClass::CalculateCubicBezier(0.5f, p0, p1, p2, p3));
    ExpectVec(p3, SplineCreationClass::CalculateCubicBezier(1.0f, p0, p1, p2, p3));
    ExpectVec(glm::vec3(0, 0, 1), SplineCreationClass::CalculateTangent(0.0f, p0, p1, p2, p3));
    // Derivative direction at t = 0.5: (0.5, 0, 1) normalised.
    ExpectVec(glm::vec3(1, 0, 2) / std::sqrt(5.0f), SplineCreationClass::CalculateTangent(0.5f, p0, p1, p2, p3));
    // A handle lying on its node has no derivative there; the chord gives the direction.
    ExpectVec(glm::vec3(1, 0, 3) / std::sqrt(10.0f), SplineCreationClass::CalculateTangent(0.0f, p0, p0, p2, p3));
}

TEST_F(SplineCreationTest, BadNetworksFailSayingWhatAndWhere) {
    VeltraData d;
    // The nodes are set directly because AddBranch would sample at once, before the handle is
    // taken away.
    d.DictBranches.Add(7, Branch{}).Nodes = {Free(glm::vec3(0)), Smooth(Point({0, 0, 5}), {0, 0, 4}, {0, 0, 6})};
    d.DictBranches.At(7).Nodes[1].Point1 = nullptr;
    try {
        SplineCreationClass::UpdateAllBranches(d);
        FAIL() << "a smooth node without its handle cannot be built";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("branch 7: a Smooth track node has no first handle"), std::string::npos)
            << e.what();
    }
    // One sample cannot cover both ends of a segment. invalid_argument derives from logic_error,
    // so this failure is distinct from the runtime_error caught above.
    d.Smoothness = 1;
    EXPECT_THROW(SplineCreationClass::UpdateBranch(d, d.DictBranches.At(7)), std::invalid_argument);
}

}  // namespace
