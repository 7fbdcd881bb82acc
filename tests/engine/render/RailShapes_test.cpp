#include <gtest/gtest.h>

#include "engine/render/RailShapes.h"

namespace {

std::vector<glm::vec3> Centres(const std::vector<eng::MeshInstance>& list, const glm::vec4& color) {
    std::vector<glm::vec3> out;
    for (const auto& i : list)
        if (i.color == color) out.emplace_back(i.model[3]);
    return out;
}

TEST(RailShapesTest, StraightTrackHasTwoRailsAtTheGaugeAndEvenSleepers) {
    eng::MeshDrawList list;
    const eng::RailStyle style;
    // Ten units along +Z in uneven segments, laid as one piece.
    eng::AddRails(list, {{0, 0, 0}, {0, 0, 3}, {0, 0, 3.5f}, {0, 0, 10}}, {});
    const auto& boxes = list.Opaque(eng::MeshKind::Slab);

    const auto rails = Centres(boxes, style.railColor);
    ASSERT_EQ(rails.size(), 2u);
    for (const glm::vec3& c : rails) EXPECT_NEAR(std::abs(c.x), style.gauge / 2, 1e-4f);

    const auto sleepers = Centres(boxes, style.sleeperColor);
    ASSERT_EQ(sleepers.size(), 14u);  // at 0.35, 1.05, ... 9.45
    for (size_t i = 1; i < sleepers.size(); ++i)
        EXPECT_NEAR(sleepers[i].z - sleepers[i - 1].z, style.sleeperSpacing, 1e-4f);
    EXPECT_EQ(Centres(boxes, style.ballastColor).size(), 1u);
}

// However long a straight is, it is one piece (the 3D pass works out the fog of a batch's faces at
// each pixel); a bend ends it, and the sleepers keep their spacing across the joint.
TEST(RailShapesTest, AStraightRunOfShortSegmentsIsLaidAsOnePiece) {
    const eng::RailStyle style;
    std::vector<glm::vec3> straight;
    for (int i = 0; i <= 12; ++i) straight.push_back({0, 0, 0.5f * static_cast<float>(i)});
    eng::MeshDrawList list;
    eng::AddRails(list, straight, {});
    const auto pieces = Centres(list.Opaque(eng::MeshKind::Slab), style.ballastColor);
    ASSERT_EQ(pieces.size(), 1u) << "six units of half-unit segments";
    EXPECT_NEAR(pieces[0].z, 3, 1e-4f);

    straight[7].x = 0.01f;  // a bend, however slight, ends a piece
    eng::MeshDrawList bent;
    eng::AddRails(bent, straight, {});
    EXPECT_EQ(Centres(bent.Opaque(eng::MeshKind::Slab), style.ballastColor).size(), 4u);
    const auto sleepers = Centres(bent.Opaque(eng::MeshKind::Slab), style.sleeperColor);
    ASSERT_EQ(sleepers.size(), 9u);  // at 0.35, 1.05, ... 5.95
    for (size_t i = 1; i < sleepers.size(); ++i)
        EXPECT_NEAR(glm::distance(sleepers[i], sleepers[i - 1]), style.sleeperSpacing, 2e-3f) << i;
}

TEST(RailShapesTest, RailsFollowTheTracksUpAndSkipRepeatedPoints) {
    eng::MeshDrawList list;
    const eng::RailStyle style;
    // Running along +X on a wall whose up is -Z: the rails stand off the wall towards -Z and
    // lie either side of the track along Y.
    eng::AddRails(list, {{0, 0, 0}, {0, 0, 0}, {4, 0, 0}}, {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
    const auto rails = Centres(list.Opaque(eng::MeshKind::Slab), style.railColor);
    ASSERT_EQ(rails.size(), 2u) << "the repeated point makes no segment";
    for (const glm::vec3& c : rails) {
        EXPECT_NEAR(std::abs(c.y), style.gauge / 2, 1e-4f);
        EXPECT_LT(c.z, 0.0f) << "raised along the track's up";
    }
    EXPECT_EQ(list.Count(), 1u + 2u + 6u);  // ballast, rails, sleepers at 0.35 .. 3.85
}

TEST(RailShapesTest, NothingFromTooFewPoints) {
    eng::MeshDrawList list;
    eng::AddRails(list, {}, {});
    eng::AddRails(list, {{1, 2, 3}}, {});
    EXPECT_EQ(list.Count(), 0u);
}

}  // namespace
