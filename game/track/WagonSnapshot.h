#pragma once
// Everything anyone can see of a wagon at one moment: its movement state, its DistanceData,
// and the world position and rotation of its object. Compared field by field with ==, so two
// snapshots are equal only when every finite value agrees in every bit; the movement's
// checks (bench_track, the track tests) compare runs with it.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "game/track/Follower.h"

struct WagonSnapshot {
    int key = 0, index = 0;
    float progress = 0;
    bool reverse = false;
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 objectPosition{0};
    glm::quat objectRotation{1, 0, 0, 0};
    bool operator==(const WagonSnapshot&) const = default;

    // The wagon must have its object.
    static WagonSnapshot Of(const Follower& w) {
        const eng::Transform& t = w.FollowerGO->GetTransform();
        return {
            w._BranchKey, w.DistanceData.Index, w.Progress, w.Reverse, w.DistanceData.Position, w.DistanceData.Rotation,
            t.Position(), t.Rotation()};
    }
};
