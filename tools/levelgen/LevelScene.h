#pragma once
// Writes the scene of a level: the track with its junctions and curve nodes, the player's
// train laid out on it, the player's objects (controller, junction steering, train initializer,
// swipe detector), the tree manager with its saws, the pickups, the direction pointers and the
// camera.
#include "tools/levelgen/LevelDescription.h"
#include "tools/levelgen/LevelLayout.h"
#include "tools/levelgen/LevelTrack.h"
#include "tools/levelgen/SceneDocument.h"

namespace levelgen {

class LevelScene {
public:
    static constexpr int kGab = 2;  // a wagon car on every fourth follower
    static constexpr int kTrainSpeed = 20;

    static SceneDocument Write(const LevelDescription& level, const LevelTrack& track, const LevelLayout& layout);
};

}  // namespace levelgen
