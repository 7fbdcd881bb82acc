#pragma once
// Where everything of a level stands once its track is measured: the pickups along their
// branches, the player's train laid back from the head, the direction pointers at the
// junctions with their arrows, and the camera.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "tools/levelgen/LevelDescription.h"
#include "tools/levelgen/LevelTrack.h"

namespace levelgen {

struct PlacedPickup {
    const PickupRowDesc* row = nullptr;
    TrackPlace place;
};

struct PlacedPointer {
    const JunctionDesc* junction = nullptr;
    struct Arrow {
        int branch = 0;
        glm::vec3 direction{0};  // flat, unit
    };
    std::vector<Arrow> arrows;
};

struct LevelLayout {
    // The player's train: 61 followers half a unit apart, tail first.
    static constexpr int kFollowers = 61;
    static constexpr float kFollowerSpacing = 0.5f;
    // Two pickups closer than this would be run through as one.
    static constexpr float kPickupClearance = 1.6f;

    std::vector<PlacedPickup> pickups;
    std::vector<LaidFollower> followers;
    std::vector<PlacedPointer> pointers;
    TrackPlace camera;

    // Throws LevelError for what only shows once the track is measured: rows that do not fit
    // their branch, pickups on top of each other, a train that does not fit.
    static LevelLayout Lay(const LevelDescription& level, const LevelTrack& track);
};

}  // namespace levelgen
