/*
 * Turns the branch and junction data into look-up tables, so that later queries need no geometry.
 * The constructor fills them in order: the branches with the junctions at their ends, then what is
 * offered and steerable for each junction and arriving branch, and last the pickups, placed on
 * their nearest branch. Junctions are known by their index in SharedNodes and branches by their
 * key in DictBranches. The other methods only read these tables.
 */
#include "game/autoplay/RouteNetwork.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

#include "game/gameplay/JunctionChoice.h"
#include "game/gameplay/SwipeCode.h"
#include "game/track/FollowerClass.h"
#include "game/track/VeltraData.h"

namespace Tovric {

namespace {

// The bearing the junction steering reads for a branch, seen from the junction itself: towards
// the branch's control node next to the junction.
float BearingFrom(const VeltraData& data, const SharedNode& J, int key) {
    // The neighbour is Nodes[1] when the junction is the branch's first node, else the node before
    // it: at local index 3 of four nodes, Nodes[2]. The branch therefore needs at least two nodes.
    const Branch& b = data.DictBranches.At(key);
    const int local = J.Node.LocalIndex(data, key);
    const Node& probe = b.Nodes[local == 0 ? 1 : local - 1];
    return JunctionChoice::Bearing(probe.Position() - J.Node.Position());
}

std::vector<int> SteerableOf(const VeltraData& data, const SharedNode& J, const std::vector<int>& offered) {
    // With fewer than two branches there is nothing to steer, so no swipe has to match.
    if (offered.size() < 2) return offered;
    std::vector<BranchBearing> candidates;
    candidates.reserve(offered.size());
    for (int key : offered) candidates.push_back({key, BearingFrom(data, J, key)});
    const std::vector<BranchBearing> ranked = JunctionChoice::Rank(candidates);
    std::vector<int> out;
    // Going through the offered branches outside and the directions inside keeps the offered
    // order, and the break lists a branch once even if several swipes pick it. A branch that no
    // swipe picks is left out.
    for (int key : offered)
        for (int d : {SwipeCode::Up, SwipeCode::Left, SwipeCode::Right, SwipeCode::Down}) {
            const int i = JunctionChoice::Choose(ranked, d);
            if (i >= 0 && ranked[i].key == key) {
                out.push_back(key);
                break;
            }
        }
    return out;
}

}  // namespace

RouteNetwork::RouteNetwork(const VeltraData& data, const std::vector<PickupInfo>& pickups) : mPickups(pickups) {
    // The -1 for a node that is no junction ends up in Leg::toJunction, where it marks a dead end.
    auto junctionOf = [&](const Node& n) {
        for (size_t j = 0; j < data.SharedNodes.size(); ++j)
            if (data.SharedNodes[j].Node == n) return static_cast<int>(j);
        return -1;
    };
    for (const auto& [key, b] : data.DictBranches) {
        BranchInfo& info = mBranches[key];
        info.points = b.Vertices;
        info.length = b.BranchDistance;
        if (!b.Nodes.empty()) {
            info.first = junctionOf(b.Nodes.front());
            info.last = junctionOf(b.Nodes.back());
        }
    }
    for (size_t j = 0; j < data.SharedNodes.size(); ++j) {
        const SharedNode& J = data.SharedNodes[j];
        for (int arriving : J.ConnectedBranches) {
            const auto at = std::make_pair(static_cast<int>(j), arriving);
            mOffered[at] = FollowerClass::AvailableBranches(data, arriving, J);
            // Reads the entry stored just above, so the offered list has to be filled first.
            mSteerable[at] = SteerableOf(data, J, mOffered[at]);
        }
    }
    // Each pickup on the branch whose line passes nearest to it (the first such segment, in the
    // order the branches and their points come). A branch whose box lies farther from the
    // pickup than the nearest line found so far, or than the track's width, can hold neither
    // that first nearest segment nor a spot, so its points are not looked at.
    struct Box {
        // Starts inside out so that the first point sets both corners. A branch without points
        // stays that way, which puts it out of reach of every pickup.
        glm::vec3 min{std::numeric_limits<float>::max()}, max{std::numeric_limits<float>::lowest()};
    };
    std::vector<Box> boxes;
    for (const auto& [key, b] : data.DictBranches) {
        Box box;
        for (const glm::vec3& v : b.Vertices) {
            box.min = glm::min(box.min, v);
            box.max = glm::max(box.max, v);
        }
        boxes.push_back(box);
    }
    for (size_t p = 0; p < pickups.size(); ++p) {
        float best = std::numeric_limits<float>::max();
        int bestKey = 0;
        float bestDistance = 0;
        size_t branch = 0;
        for (const auto& [key, b] : data.DictBranches) {
            // The boxes follow the map's order, so the index must advance for skipped branches
            // too.
            const Box& box = boxes[branch++];
            // Per axis, how far the pickup lies beyond the box, 0 within it: for a box from 0 to
            // 10 and a pickup at 12, max(-12, 2) gives 2.
            const glm::vec3 outside =
                glm::max(glm::max(box.min - pickups[p].position, pickups[p].position - box.max), 0.0f);
            // Well clear of any rounding in the distances compared below.
            if (glm::length(outside) > std::min(best, kOnTrack) * 1.001f + 1e-3f) continue;
            for (size_t i = 0; i + 1 < b.Vertices.size(); ++i) {
                const glm::vec3 a = b.Vertices[i], seg = b.Vertices[i + 1] - a;
                const float len2 = glm::dot(seg, seg);
                // Clamping keeps the nearest point on the segment; two coinciding points give t =
                // 0 instead of a division by zero.
                const float t = len2 > 0 ? std::clamp(glm::dot(pickups[p].position - a, seg) / len2, 0.0f, 1.0f) : 0;
                const float d = glm::length(pickups[p].position - (a + t * seg));
                if (d < best) {
                    best = d;
                    bestKey = key;
                    // Interpolates the distance along the branch: between points at 4 and 6, t =
                    // 0.25 gives 4.5.
                    bestDistance = b.VertexDistance[i] + t * (b.VertexDistance[i + 1] - b.VertexDistance[i]);
                }
            }
        }
        // Spots are stored in pickup order, not by distance, so a caller that needs them along the
        // track has to sort them.
        if (best <= kOnTrack) mBranches[bestKey].spots.push_back({static_cast<int>(p), bestDistance});
    }
}

const RouteNetwork::BranchInfo& RouteNetwork::Info(int branch) const {
    auto it = mBranches.find(branch);
    if (it == mBranches.end()) throw std::out_of_range("route network: no branch " + std::to_string(branch));
    return it->second;
}

// A branch with ends 3 and 7 entered at 7 runs backwards and leads to 3. The caller must pass one
// of the branch's ends, as this is not checked.
RouteNetwork::Leg RouteNetwork::Enter(int branch, int fromJunction) const {
    const BranchInfo& b = Info(branch);
    const bool forward = b.first == fromJunction;
    return {branch, forward, forward ? b.last : b.first};
}

const std::vector<int>& RouteNetwork::Offered(int j, int arriving) const {
    // Static, so that the reference returned for an unknown pair stays valid after the call.
    static const std::vector<int> kNone;
    auto it = mOffered.find({j, arriving});
    return it == mOffered.end() ? kNone : it->second;
}

const std::vector<int>& RouteNetwork::Steerable(int j, int arriving) const {
    static const std::vector<int> kNone;
    auto it = mSteerable.find({j, arriving});
    return it == mSteerable.end() ? kNone : it->second;
}

const std::vector<glm::vec3>& RouteNetwork::Points(int branch) const {
    return Info(branch).points;
}

float RouteNetwork::Length(int branch) const {
    return Info(branch).length;
}

const std::vector<RouteNetwork::Spot>& RouteNetwork::SpotsOn(int branch) const {
    return Info(branch).spots;
}

}  // namespace Tovric
