#include "game/autoplay/RoutePlanner.h"

#include <algorithm>

#include "game/autoplay/TrackTrail.h"

#include "tests/game/track/TrackFixture.h"

namespace {

// A lasso: the train comes up branch 1 to P; from P branch 2 runs left and up to K, and branch
// 3 runs from K right and down back to P, 24 units round, shorter than the train; branch 4
// leaves K upwards for C and branch 5 leaves P to the right for E; 6 and 7 close the outer
// ring C - E - D.
class RoutePlannerTest : public test::TrackTest {
protected:
    void SetUp() override {
        TrackTest::SetUp();
        const Node D = Free({0, 0, -40}), P = Free({0, 0, 0}), K = Free({-6, 0, 6}), C = Free({-6, 0, 40}),
                   E = Free({40, 0, 0});
        AddBranch(d, 1, {D, P});
        AddBranch(d, 2, {P, Free({-6, 0, 0}), K});
        AddBranch(d, 3, {K, Free({0, 0, 6}), P});
        AddBranch(d, 4, {K, C});
        AddBranch(d, 5, {P, E});
        AddBranch(d, 6, {C, Free({40, 0, 40}), E});
        AddBranch(d, 7, {E, Free({40, 0, -40}), D});
        AddJunction(d, D, {1, 7});
        AddJunction(d, P, {1, 2, 3, 5});
        AddJunction(d, K, {2, 3, 4});
        AddJunction(d, C, {4, 6});
        AddJunction(d, E, {5, 6, 7});
    }

    // The train standing with its head at the end of `path` (branch points in running order):
    // 61 followers half a unit apart, a wagon on every fourth behind the head.
    static Tovric::TrainPicture Standing(std::vector<glm::vec3> path, bool wagonsShown) {
        Tovric::TrainPicture t;
        Tovric::TrackTrail line;
        for (const glm::vec3& p : path) line.Append(p);
        size_t cursor = 0;
        for (int i = 0; i < 61; ++i) t.followers.push_back(line.At(line.Length() - 0.5f * (60 - i), cursor));
        for (int f = 56, c = 0; f >= 0; f -= 4, ++c) {
            t.wagonFollowers.push_back(f);
            t.wagonShown.push_back(wagonsShown);
        }
        return t;
    }
    std::vector<glm::vec3> Run(std::initializer_list<std::pair<int, bool>> legs) const {
        std::vector<glm::vec3> out;
        for (auto [key, forward] : legs) {
            std::vector<glm::vec3> v = d.DictBranches.At(key).Vertices;
            if (!forward) std::reverse(v.begin(), v.end());
            out.insert(out.end(), v.begin(), v.end());
        }
        return out;
    }
    glm::vec3 Along(int key, size_t vertex) const { return d.DictBranches.At(key).Vertices[vertex]; }

    static constexpr int kP = 1, kK = 2;  // junction indices
    VeltraData d;
};

// Each pickup counts on the branch whose line passes nearest to it, at the distance along that
// branch where the line does; one farther than the track's width from every line counts nowhere.
TEST_F(RoutePlannerTest, EachPickupLiesOnTheBranchNearestIt) {
    const glm::vec3 onFive = Along(5, 10), besideSix = Along(6, 30) + glm::vec3(0, 0.6f, 0);
    const Tovric::RouteNetwork net(d, {{onFive, 1, true}, {besideSix, 1, true}, {{20, 0, 20}, 1, true}});
    std::vector<int> branchOf(3, 0);
    std::vector<float> distanceOf(3, -1);
    for (int key = 1; key <= 7; ++key)
        for (const Tovric::RouteNetwork::Spot& s : net.SpotsOn(key)) {
            EXPECT_EQ(branchOf[static_cast<size_t>(s.pickup)], 0) << "pickup " << s.pickup << " counted twice";
            branchOf[static_cast<size_t>(s.pickup)] = key;
            distanceOf[static_cast<size_t>(s.pickup)] = s.distance;
        }
    EXPECT_EQ(branchOf, (std::vector<int>{5, 6, 0}));
    EXPECT_FLOAT_EQ(distanceOf[0], d.DictBranches.At(5).VertexDistance[10]);
    EXPECT_NEAR(distanceOf[1], d.DictBranches.At(6).VertexDistance[30], 0.05f);
}

TEST_F(RoutePlannerTest, TakesTheWayToTheNearestPickupStillThere) {
    const Tovric::RouteNetwork net(d, {{Along(5, 10), 1, true}, {Along(2, 5), 1, true}, {Along(6, 30), 1, true}});
    const Tovric::RoutePlanner planner(net);
    Tovric::TrainPicture t = Standing(Run({{1, true}}), false);
    t.collected = {false, false, false};
    EXPECT_EQ(2, planner.Choose(kP, {2, 3, 5}, t));
    t.collected = {false, true, false};
    EXPECT_EQ(5, planner.Choose(kP, {2, 3, 5}, t));
    // Pickups not of the level's kind lead nowhere.
    const Tovric::RouteNetwork goldOnly(d, {{Along(5, 10), 1, false}, {Along(6, 5), 1, true}});
    const Tovric::RoutePlanner far(goldOnly);
    t.collected = {false, false};
    EXPECT_EQ(2, far.Choose(kP, {2, 3, 5}, t)) << "up through K is the shorter way to branch 6";
}

TEST_F(RoutePlannerTest, NeverClosesALoopOntoWagonsThatCanBeHit) {
    // The nearest tree sits on the way back round to P; the train came up to K through P.
    const std::vector<Tovric::PickupInfo> trees = {{Along(3, 5), 1, true}, {Along(6, 20), 1, true}};
    const Tovric::RouteNetwork net(d, trees);
    const Tovric::RoutePlanner planner(net);
    const std::vector<glm::vec3> came = Run({{1, true}, {2, true}});

    Tovric::TrainPicture hidden = Standing(came, false);
    hidden.collected = {false, false};
    EXPECT_EQ(3, planner.Choose(kK, {3, 4}, hidden)) << "nothing shown can be hit: the near tree";

    Tovric::TrainPicture shown = Standing(came, true);
    shown.collected = {false, false};
    EXPECT_EQ(4, planner.Choose(kK, {3, 4}, shown));
    EXPECT_GE(planner.Cost(kK, 3, shown), 1e6) << "round the loop is a crash";

    // Not shown yet, but the tree on the way brings the score to the twelfth wagon.
    Tovric::TrainPicture growing = Standing(came, false);
    const std::vector<Tovric::PickupInfo> rich = {{Along(3, 5), 10, true}, {Along(6, 20), 1, true}};
    const Tovric::RouteNetwork richNet(d, rich);
    growing.collected = {false, false};
    growing.score = 110;
    EXPECT_EQ(4, Tovric::RoutePlanner(richNet).Choose(kK, {3, 4}, growing));
    growing.score = 100;
    EXPECT_EQ(3, Tovric::RoutePlanner(richNet).Choose(kK, {3, 4}, growing)) << "110 points show wagon 10 only";
}

TEST_F(RoutePlannerTest, SafeWaysAreThoseWithoutACrashAhead) {
    const std::vector<Tovric::PickupInfo> trees = {{Along(3, 5), 1, true}, {Along(6, 20), 1, true}};
    const Tovric::RouteNetwork net(d, trees);
    const Tovric::RoutePlanner planner(net);
    const std::vector<glm::vec3> came = Run({{1, true}, {2, true}});
    Tovric::TrainPicture shown = Standing(came, true);
    shown.collected = {false, false};
    EXPECT_EQ(planner.Safe(kK, {3, 4}, shown), std::vector<int>{4}) << "round the loop is a crash";
    Tovric::TrainPicture hidden = Standing(came, false);
    hidden.collected = {false, false};
    EXPECT_EQ(planner.Safe(kK, {3, 4}, hidden), (std::vector<int>{3, 4}));
    // With every pickup gone no plan leads anywhere, which is no crash either.
    hidden.collected = {true, true};
    EXPECT_EQ(planner.Safe(kK, {3, 4}, hidden), (std::vector<int>{3, 4}));
}

}  // namespace
