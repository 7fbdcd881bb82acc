#pragma once
// How a swipe picks a branch at a junction. Each candidate branch has a bearing: the angle, in
// degrees from -180 to 180, between world forward (+Z) and the way the branch leaves the
// junction, positive to the right (+X). Swipes match bearings in overlapping ranges: up
// -65..65, right 40..140, left -140..-40, down beyond 120 either way.
#include <glm/glm.hpp>
#include <vector>

namespace Tovric {

struct BranchBearing {
    int key = -1;
    float angle = 0;
    bool operator==(const BranchBearing&) const = default;
};

class JunctionChoice {
public:
    // Bearing of a direction: 0..180 from world forward (taken in 3D, so a height difference
    // widens it), negative when the direction's X is negative.
    static float Bearing(const glm::vec3& direction);

    // The order in which a swipe considers the candidates: near-straight-ahead (within 30
    // degrees) and near-straight-back (within 10 degrees of 180, stored as exactly 180) ones
    // first, the last of them first, then the side branches in their own order.
    static std::vector<BranchBearing> Rank(const std::vector<BranchBearing>& candidates);

    // Position in `ranked` of the branch a swipe in `direction` takes, or -1. Scans from the
    // front and takes a later entry only when strictly better, so among equals the earlier
    // wins. Directions other than the four straight ones take nothing.
    static int Choose(const std::vector<BranchBearing>& ranked, int direction);
};

}  // namespace Tovric
