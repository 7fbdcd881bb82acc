#pragma once
// What the built-in player knows of a level's track: the branches as lines to run along in
// either direction, which junction each leads to, where the train stops to be steered and which
// branches a swipe can send it onto there, and on which branch, how far along, each pickup
// stands. Built once per level from the network and the pickups; the track never changes.
#include <glm/glm.hpp>
#include <map>
#include <utility>
#include <vector>

struct VeltraData;

namespace Tovric {

struct PickupInfo {
    glm::vec3 position{0};
    int score = 1;
    bool target = false;  // of the kind that wins the level
};

class RouteNetwork {
public:
    // One run along a branch from the junction the train enters it at.
    struct Leg {
        int branch = 0;
        bool forward = true;  // from the branch's first node towards its last
        int toJunction = -1;  // index in SharedNodes of the junction it ends at, -1 for a dead end
    };
    // A pickup on a branch: `distance` from the branch's first node.
    struct Spot {
        int pickup = 0;
        float distance = 0;
    };

    // Pickups further than this from every branch are taken to be off the track.
    static constexpr float kOnTrack = 1.0f;

    // The network must carry the player's junction rules (TrainClass::mExcludeBranch set).
    RouteNetwork(const VeltraData& data, const std::vector<PickupInfo>& pickups);

    Leg Enter(int branch, int fromJunction) const;
    // The branches the train is offered arriving at junction j on branch `arriving`: one means
    // it runs straight on, none is a dead end, more and it stops to be steered.
    const std::vector<int>& Offered(int j, int arriving) const;
    // Of those, the ones some swipe picks, seen from the junction.
    const std::vector<int>& Steerable(int j, int arriving) const;

    // The branch's points from its first node to its last, and its length.
    const std::vector<glm::vec3>& Points(int branch) const;
    float Length(int branch) const;
    const std::vector<Spot>& SpotsOn(int branch) const;
    const std::vector<PickupInfo>& Pickups() const { return mPickups; }

private:
    struct BranchInfo {
        std::vector<glm::vec3> points;
        float length = 0;
        int first = -1, last = -1;  // junctions at its ends
        std::vector<Spot> spots;
    };
    const BranchInfo& Info(int branch) const;

    std::map<int, BranchInfo> mBranches;
    std::map<std::pair<int, int>, std::vector<int>> mOffered, mSteerable;
    std::vector<PickupInfo> mPickups;
};

}  // namespace Tovric
