#pragma once
// The described network built on the game's own track records and sampled by the game's own
// geometry builder, so that every length and place the tool works out is the one the train
// will run on. Needs a current engine: node points are scene objects.
//
// Curve nodes are smooth, their handles along the line through their neighbours (a third of
// the way to each), so branches bend without kinks; junction nodes are free, so a branch leaves
// a junction heading straight for its first node beyond it, which is also the direction the
// junction steering measures.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <string>
#include <vector>

#include "game/track/VeltraData.h"
#include "tools/levelgen/LevelDescription.h"

namespace levelgen {

// A curve node's place and its two handles (in: the segment ending here, out: the one starting here).
struct CurveNode {
    glm::vec3 position{0};
    glm::vec3 handleIn{0};
    glm::vec3 handleOut{0};
};

// A spot on the track and the way along it (towards the branch's last node unless reversed).
struct TrackPlace {
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
};

// One follower of the player's train as laid out at the start.
struct LaidFollower {
    int branch = 0;
    float progress = 0;
    bool reverse = false;
    TrackPlace place;
};

class LevelTrack {
public:
    // The description must have passed LevelChecker.
    explicit LevelTrack(const LevelDescription& level);
    LevelTrack(const LevelTrack&) = delete;
    LevelTrack& operator=(const LevelTrack&) = delete;

    const VeltraData& Data() const { return mData; }
    float Length(int key) const;
    // Throws LevelError naming `at` when the distance lies outside the branch.
    TrackPlace At(int key, float distance, const Origin& at) const;
    // The curve nodes of a branch, between its two junctions.
    const std::vector<CurveNode>& CurveNodes(int key) const { return mCurves.at(key); }

    // `count` followers `spacing` apart, tail first, the last one the head as the description
    // places it; the tail runs back through the branches the description lists behind the
    // head's. Throws LevelError when the track behind is too short or the listed branches do
    // not join up.
    std::vector<LaidFollower> LayTrain(const TrainDesc& train, int count, float spacing) const;

private:
    const LevelDescription& mLevel;
    VeltraData mData;
    std::map<std::string, eng::SceneObject*> mJunctionPoints;
    std::map<int, std::vector<CurveNode>> mCurves;
};

}  // namespace levelgen
