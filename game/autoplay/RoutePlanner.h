#pragma once
// How the built-in player steers: at a junction it tries every way on, and the ways on from
// where each of them stops next, a few junctions deep, running the train along each plan the
// way the track would (every wagon keeps its distance behind the head along the line the head
// ran). A plan that drives the head into one of its own wagons that can be hit (index 11 on,
// shown by then, counting the points picked up on the way) is out. Of the rest it takes the
// one that picks up an uncollected pickup of the level's kind soonest, or, when none does
// within the plans, ends nearest one by track.
#include <vector>

#include "game/autoplay/RouteNetwork.h"

namespace Tovric {

// The train as it stands at the junction.
struct TrainPicture {
    std::vector<glm::vec3> followers;  // tail to head, the head car on the last
    std::vector<int> wagonFollowers;   // the follower each wagon car rides on, wagon 0 first
    std::vector<bool> wagonShown;
    int score = 0;                // running score: what the wagons shown follow
    int scoreNodeRate = 10;       // points per wagon
    std::vector<bool> collected;  // per pickup of the network
};

class RoutePlanner {
public:
    static constexpr int kFirstWagonThatCrashes = 11;
    // Closer than this, the head's volume may touch a wagon's.
    static constexpr float kClearance = 2.0f;
    static constexpr int kDepth = 5;           // junctions looked ahead
    static constexpr float kHorizon = 240.0f;  // track looked ahead, in units
    static constexpr float kStep = 0.25f;      // how finely plans are run

    explicit RoutePlanner(const RouteNetwork& network) : mNetwork(network) {}

    // The branch of `choices` to leave junction `junction` on; -1 when there is none. When
    // every plan crashes, the one that crashes last.
    int Choose(int junction, const std::vector<int>& choices, const TrainPicture& train) const;

    // What the plans starting on `branch` are worth (lower is better), for tests and logs.
    double Cost(int junction, int branch, const TrainPicture& train) const;

    // Those of `choices` from which some plan runs through the look-ahead without a crash.
    std::vector<int> Safe(int junction, const std::vector<int>& choices, const TrainPicture& train) const;

private:
    const RouteNetwork& mNetwork;
};

}  // namespace Tovric
