/*
 * Checks how a follower's progress along a branch becomes a place and a direction for its scene
 * object. FindSegment and FindSegmentFrom pick the segment for a distance. DataExtraction turns
 * that into a position and rotation kept in the follower's own DistanceData, and TransformFollower
 * applies them to the object, so it has to run after DataExtraction. The placement tests share a
 * straight branch of 10 units along +Z, which lets most expected values be read directly from the
 * progress.
 */
#include <cmath>
#include <limits>

#include "engine/math/Euler.h"
#include "game/track/DistanceDataClass.h"
#include "game/track/FollowerClass.h"
#include "tests/game/track/TrackFixture.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Compares each component within a tolerance, since the values come out of float interpolation and
// rotation. A NaN fails as well, because it is not within any distance.
void ExpectVec(const glm::vec3& expected, const glm::vec3& actual) {
    EXPECT_NEAR(expected.x, actual.x, 1e-5f);
    EXPECT_NEAR(expected.y, actual.y, 1e-5f);
    EXPECT_NEAR(expected.z, actual.z, 1e-5f);
}

TEST(FindSegment, IsTheLastSegmentStartingAtOrBeforeTheProgress) {
    struct Case {
        std::vector<float> distances;
        float progress;
        int index;
    };
    // Six distances bound five segments, 0 to 4. At progress 1 the answer is 3, the last of the
    // vertices at that distance, so the segments of no length between them are skipped. Larger
    // progress stops at 4, while progress before the start, NaN and lists too short for a segment
    // give 0.
    const std::vector<float> steps{0, 1, 1, 1, 2, 3};  // three vertices at distance 1
    const Case cases[] = {
        {steps, -1, 0},    {steps, 0, 0},    {steps, 0.5f, 0},  {steps, 1, 3},        {steps, 1.5f, 3},
        {steps, 2, 4},     {steps, 2.5f, 4}, {steps, 3, 4},     {steps, 100, 4},      {steps, kNaN, 0},
        {steps, -kInf, 0}, {steps, kInf, 4}, {{0, 0, 0}, 0, 1}, {{5, 5, 5, 5}, 5, 2}, {{5, 5, 5, 5}, 4, 0},
        {{0, 2}, 1, 0},    {{0}, 3, 0},      {{}, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "progress " << c.progress << " over "
                                        << testing::PrintToString(c.distances));
        EXPECT_EQ(c.index, DistanceDataClass::FindSegment(c.distances, c.progress));
        // Walking from anywhere, in range or not, ends at the same segment.
        for (int from = -2; from <= static_cast<int>(c.distances.size()) + 1; ++from)
            EXPECT_EQ(c.index, DistanceDataClass::FindSegmentFrom(c.distances, c.progress, from)) << "from " << from;
    }
}

class PlacementTest : public test::TrackTest {
protected:
    void SetUp() override {
        TrackTest::SetUp();
        AddBranch(data, 1, {Free(glm::vec3(0)), Free(glm::vec3(0, 0, 10))});
    }
    VeltraData data;
};

TEST_F(PlacementTest, StandsOnTheSegmentAndFacesTheWayItRuns) {
    const glm::vec3 kX(1, 0, 0), kY(0, 1, 0), kZ(0, 0, 1);
    struct Case {
        const char* name;
        float progress;
        bool trainForward, reverse, is2D, interpolate;
        glm::vec3 ownRotation, offset;
        glm::vec3 position, forward, up;  // where it stands, images of +Z and +Y
    };
    // Without an own turn the follower faces +Z exactly when the train's direction and its reverse
    // flag differ; when they agree it faces -Z. In the flat scene, forward and up trade places.
    // Progress -1 and 11 are held at the ends, 0 and 10. The own turn of 90 degrees swings the
    // facing to +X but leaves the offset (1, 2, 0) unturned.
    const Case cases[] = {
        {"forward", 2.5f, true, false, false, true, {}, {}, {0, 0, 2.5f}, kZ, kY},
        {"reversed", 2.5f, true, true, false, true, {}, {}, {0, 0, 2.5f}, -kZ, kY},
        {"reversed in a backward train", 2.5f, false, true, false, true, {}, {}, {0, 0, 2.5f}, kZ, kY},
        {"backward train", 2.5f, false, false, false, true, {}, {}, {0, 0, 2.5f}, -kZ, kY},
        {"flat scene", 2.5f, true, false, true, true, {}, {}, {0, 0, 2.5f}, kY, kZ},
        {"segment direction", 2.5f, true, false, false, false, {}, {}, {0, 0, 2.5f}, kZ, kY},
        {"own turn and offset", 2.5f, true, false, false, true, {0, 90, 0}, {1, 2, 0}, {1, 2, 2.5f}, kX, kY},
        {"before the start", -1, true, false, false, true, {}, {}, {0, 0, 0}, kZ, kY},
        {"past the end", 11, true, false, false, true, {}, {}, {0, 0, 10}, kZ, kY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data.Is2D = c.is2D;
        data.InterpolateRotation = c.interpolate;
        Train t;
        t.IsForward = c.trainForward;
        Follower f = Wagon(1, c.progress, c.reverse);
        f.Rotation = c.ownRotation;
        f.Position = c.offset;
        const DistanceData& dd = DistanceDataClass::DataExtraction(data, t, f);
        // The result is a reference into the follower, so it lives only as long as the follower
        // and no copy needs writing back.
        EXPECT_EQ(&dd, &f.DistanceData);
        ExpectVec(c.position, dd.Position);
        ExpectVec(c.forward, dd.Rotation * kZ);
        ExpectVec(c.up, dd.Rotation * kY);
    }
}

TEST_F(PlacementTest, BlendsTheVertexFramesAcrossASegment) {
    // One segment whose end frame is turned a quarter to the right: halfway, an eighth.
    Branch& b = data.DictBranches.Add(2, Branch{});
    // The sample arrays are filled by hand, one entry per vertex in each, to give a bend that the
    // straight branch lacks.
    b.Vertices = {{0, 0, 0}, {0, 0, 1}};
    b.Tangents = {{0, 0, 1}, {1, 0, 0}};
    b.Normals = {{0, 1, 0}, {0, 1, 0}};
    b.VertexDistance = {0, 1};
    Follower f = Wagon(2, 0.5f);
    // Halfway between +Z and +X is 45 degrees, whose sine and cosine are both the square root of
    // 0.5.
    const float h = std::sqrt(0.5f);
    ExpectVec(glm::vec3(h, 0, h), DistanceDataClass::DataExtraction(data, true, f).Rotation * glm::vec3(0, 0, 1));
    // The frames are kept per vertex, but never past a change of the vectors they came from.
    b.Tangents[1] = {-1, 0, 0};
    ExpectVec(glm::vec3(-h, 0, h), DistanceDataClass::DataExtraction(data, true, f).Rotation * glm::vec3(0, 0, 1));
    // Without interpolation the tangents are ignored and the facing follows the line between the
    // two vertices, which is +Z.
    data.InterpolateRotation = false;
    ExpectVec(glm::vec3(0, 0, 1), DistanceDataClass::DataExtraction(data, true, f).Rotation * glm::vec3(0, 0, 1));
}

TEST_F(PlacementTest, ABranchWithoutASegmentCannotHoldAFollower) {
    // A single vertex makes no segment. FindSegment still answers 0 for such a list, so
    // DataExtraction itself has to refuse before it uses a second vertex.
    data.DictBranches.Add(3, Branch{}).Vertices = {{0, 0, 0}};
    Follower f = Wagon(3, 0);
    EXPECT_THROW(DistanceDataClass::DataExtraction(data, true, f), std::runtime_error);
}

TEST_F(PlacementTest, TheObjectTakesThePlacementOrItsOwnRotation) {
    Follower f = Wagon(1, 2.5f);
    f.Position = {0, 1, 0};
    DistanceDataClass::DataExtraction(data, true, f);
    const eng::Transform& t = f.FollowerGO->GetTransform();

    FollowerClass::TransformFollower(f);
    ExpectVec(glm::vec3(0, 1, 2.5f), t.Position());
    ExpectVec(glm::vec3(0, 0, 1), t.Forward());

    // The follower stands at (0, 1, 2.5), so a target at (5, 1, 2.5) lies straight along +X and
    // replaces the track's direction.
    f.LookAtGO = Point({5, 1, 2.5f});
    FollowerClass::TransformFollower(f);
    ExpectVec(glm::vec3(1, 0, 0), t.Forward());

    // With Rot off, the follower's own Rotation applies: 180 degrees about Y turns +Z to -Z, even
    // though LookAtGO is still set.
    f.Rot = false;
    f.Rotation = {0, 180, 0};
    FollowerClass::TransformFollower(f);
    ExpectVec(glm::vec3(0, 0, -1), t.Forward());
}

}  // namespace
