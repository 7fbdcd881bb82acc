#pragma once
// A level as its description file states it (see README.md beside this file): junctions,
// branches through curve nodes, pickups along branches, the train's start, the camera and the
// saw pool. Every record remembers the line it came from, so that faults found later can say
// where they are.
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

namespace levelgen {

// Where a record was written: "levels/stage_1.level:12".
struct Origin {
    std::string file;
    int line = 0;
    std::string Text() const { return file + ":" + std::to_string(line); }
};

struct JunctionDesc {
    Origin at;
    std::string name;
    glm::vec3 position{0};
    std::vector<int> branches;  // in the order the junction offers them
};

// One node of a branch: a junction (named) or a curve node at a position.
struct BranchNodeDesc {
    std::string junction;  // empty for a curve node
    glm::vec3 position{0};
    bool IsJunction() const { return !junction.empty(); }
};

struct BranchDesc {
    Origin at;
    int key = 0;
    std::vector<BranchNodeDesc> nodes;
};

enum class PickupKind { Tree, Gold };

// A row of pickups along one branch, `spacing` apart, between `from` and `to` (distances from
// the branch's first node; `to` counts back from the last node when negative).
struct PickupRowDesc {
    Origin at;
    PickupKind kind = PickupKind::Tree;
    int branch = 0;
    float spacing = 4;
    float from = 3;
    float to = -3;
    int score = 1;
};

struct TrainDesc {
    Origin at;
    int branch = 0;           // where the head starts
    float headBeforeEnd = 5;  // how far the head stands before the branch's last node
    std::vector<int> behind;  // branches the tail runs back onto, nearest first
};

struct CameraDesc {
    Origin at;
    float x = 0;        // fixed across the level
    float height = 52;  // the camera follower settles it at back * tan(pitch) above the head
    float back = 30;    // behind the head's start along -Z
    float pitch = 60;   // degrees down from the horizon
};

enum class LevelKind { Stage, Gold };

struct LevelDescription {
    std::string file;
    std::string scene;  // the scene's name, e.g. "Stage_1"
    Origin sceneAt;
    LevelKind kind = LevelKind::Stage;
    int smoothness = 20;
    int saws = 3;
    std::vector<JunctionDesc> junctions;
    std::vector<BranchDesc> branches;
    std::vector<PickupRowDesc> pickups;
    std::optional<TrainDesc> train;
    CameraDesc camera;

    const JunctionDesc* FindJunction(const std::string& name) const;
    const BranchDesc* FindBranch(int key) const;
    // The way branch `b` leaves junction `j` (one of its ends): towards its first node beyond
    // it, which is what the junction steering measures. Both must be part of this level.
    glm::vec3 Leaving(const BranchDesc& b, const JunctionDesc& j) const;
};

}  // namespace levelgen
