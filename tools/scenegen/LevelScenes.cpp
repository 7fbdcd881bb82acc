#include <algorithm>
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

// What the window shows of a placeholder level: a camera behind and above that takes in the
// whole loop, the sun, green ground, and (below) rails and shapes for the head and pickups.
void AddScenery(SceneBuilder& s, const std::vector<Point3>& junctions) {
    double minX = 1e9, maxX = -1e9, minZ = 1e9, maxZ = -1e9;
    for (const Point3& p : junctions) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
    }
    const double extent = std::max(maxX - minX, maxZ - minZ);
    const double midX = (minX + maxX) / 2, midZ = (minZ + maxZ) / 2;
    // Looking down at 55 degrees onto the middle of the level from high enough to take in
    // its whole width on a portrait screen.
    constexpr double kPitch = 55.0;
    const double height = extent * 1.4;
    const double back = height / std::tan(kPitch * 3.14159265358979 / 180.0);
    Obj camera = s.Add("Main Camera");
    camera.Tag("MainCamera").Position(midX, height, std::round((midZ - back) * 1000) / 1000).Rotation(kPitch, 0, 0);
    camera.Add("Camera", {{"backgroundColor", Vec(0.55, 0.82, 0.98, 1)}});
    s.Add("Sun").Rotation(50, -30, 0).Add("DirectionalLight", {{"ambient", 0.5}});
    Obj ground = s.Add("Ground");
    ground.Position(midX, 0, midZ).Scale(400, 1, 400);
    ground.Add("MeshRenderer", {{"mesh", "Plane"}, {"color", Vec(0.47, 0.8, 0.33, 1)}});
}

SceneBuilder Level(const LevelSpec& spec) {
    SceneBuilder s;
    AddScenery(s, spec.junctions);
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
    s.AddPrefab("prefabs/look/HeadCar.json", &head);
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
    track.Add("TrackView");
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
