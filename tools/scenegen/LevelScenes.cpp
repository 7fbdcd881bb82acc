#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "tools/scenegen/Scenes.h"

namespace scenegen {

namespace {

// Placeholder levels until the level tool writes the real ones: a small loop of straight
// branches between junctions, pickups spaced along some branches, and the player's train
// running on the first branch.
struct Point3 {
    double x, y, z;
};
struct BranchSpec {
    int key;
    int from, to;  // indices of the junction points
    int pickups;   // spaced evenly along the branch
};
struct LevelSpec {
    std::vector<Point3> junctions;
    std::vector<BranchSpec> branches;
    std::string pickup;  // "Tree" or "Gold"
};

constexpr int kFollowers = 9;
constexpr double kFollowerGap = 0.5;

json NodeAt(const Obj& point) {
    return json{{"Point", point.Ref()}, {"_Type", 0}};
}

SceneBuilder Level(const LevelSpec& spec) {
    SceneBuilder s;
    std::vector<Obj> points;
    for (size_t i = 0; i < spec.junctions.size(); ++i) {
        const Point3& p = spec.junctions[i];
        points.push_back(s.Add("Junction " + std::to_string(i)));
        points.back().Position(p.x, p.y, p.z);
    }

    // The player's train: followers behind one another on the first branch, the head last.
    Obj trainRoot = s.Add("Train");
    json wagons = json::array();
    std::vector<Obj> followers;
    const BranchSpec& first = spec.branches.front();
    for (int i = 0; i < kFollowers; ++i) {
        followers.push_back(s.Add("Follower " + std::to_string(i), trainRoot));
        wagons.push_back(
            {{"_BranchKey", first.key}, {"Progress", 1.0 + kFollowerGap * i}, {"FollowerGO", followers.back().Ref()}});
    }
    Obj head = s.Add("TrainHead", followers.back());
    head.Tag("TrainHead");
    head.Add("SphereCollider", {{"radius", 0.6}, {"isTrigger", true}});
    Obj explosion = s.Add("Explosion", head);
    explosion.Add("ParticleEffect", {{"color", Vec(1, 0.45, 0.1, 1)}});
    Obj smoke = s.Add("Smoke", head);
    smoke.Add("ParticleEffect", {{"color", Vec(0.35, 0.35, 0.35, 1)}, {"loop", true}, {"gravity", -1}});
    head.Add("TrainNodeHead", {{"mExplosionParticle", explosion.Ref("ParticleEffect")},
                               {"mSmokeParticle", smoke.Ref("ParticleEffect")}});
    // Until the level's train initializer exists, the head registers as a linked head car,
    // which has the battle manager sum up the level's pass score when the level is created.
    head.Add("TrainNode", {{"NodeType", 0}});

    // Branches, junctions and the pickups along the branches.
    json keys = json::array(), values = json::array(), shared = json::array();
    std::vector<std::vector<int>> connected(spec.junctions.size());
    for (const BranchSpec& b : spec.branches) {
        keys.push_back(b.key);
        values.push_back({{"Nodes", json::array({NodeAt(points[b.from]), NodeAt(points[b.to])})}});
        connected[b.from].push_back(b.key);
        connected[b.to].push_back(b.key);
        const Point3 &a = spec.junctions[b.from], &c = spec.junctions[b.to];
        for (int i = 1; i <= b.pickups; ++i) {
            const double t = double(i) / (b.pickups + 1);
            auto at = [t](double from, double to) { return std::round((from + (to - from) * t) * 1000) / 1000; };
            Obj pickup = s.AddPrefab("prefabs/" + spec.pickup + ".json");
            pickup.Position(at(a.x, c.x), at(a.y, c.y), at(a.z, c.z));
        }
    }
    for (size_t i = 0; i < points.size(); ++i)
        shared.push_back({{"Node", NodeAt(points[i])}, {"ConnectedBranches", connected[i]}});

    Obj track = s.Add("Track");
    track.Add("Veltra", {{"mTrainClassSpeed", 20},
                         {"VeltraData",
                          {{"Keys", keys},
                           {"Values", values},
                           {"SharedNodes", shared},
                           {"Trains", json::array({{{"IsActive", true}, {"Wagons", wagons}}})}}}});
    s.Add("PlayerController")
        .Add("PlayerController", {{"mVeltra", track.Ref("Veltra")}, {"mTrainHead", head.Ref("TrainNodeHead")}});
    s.Add("PlayerTrainDelegete").Add("PlayerTrainDelegete");
    return s;
}

}  // namespace

std::vector<std::pair<std::string, SceneBuilder>> LevelScenes() {
    // A triangle, a square, and a square with a diagonal, each a closed loop without dead ends.
    const std::vector<Point3> triangle = {{0, 0, 0}, {0, 0, 40}, {30, 0, 20}};
    const std::vector<Point3> square = {{0, 0, 0}, {0, 0, 45}, {40, 0, 45}, {40, 0, 0}};
    return {
        {"Stage_1.json", Level({triangle, {{1, 0, 1, 8}, {2, 1, 2, 6}, {3, 2, 0, 0}}, "Tree"})},
        {"Stage_2.json", Level({square, {{1, 0, 1, 9}, {2, 1, 2, 8}, {3, 2, 3, 9}, {4, 3, 0, 0}}, "Tree"})},
        {"Stage_3.json",
         Level({square, {{1, 0, 1, 9}, {2, 1, 2, 8}, {3, 2, 3, 9}, {4, 3, 0, 8}, {5, 0, 2, 10}}, "Tree"})},
        {"Gold_1.json", Level({triangle, {{1, 0, 1, 10}, {2, 1, 2, 8}, {3, 2, 0, 8}}, "Gold"})},
    };
}

}  // namespace scenegen
