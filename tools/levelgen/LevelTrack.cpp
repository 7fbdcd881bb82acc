/*
 * Builds a level's network as track data, then answers questions about lengths, places and the
 * train's starting layout from it. The constructor does all the building: it makes the junction
 * points, works out the curve handles, has SplineCreationClass update each branch, and lists which
 * branches meet at each junction. Length, At and LayTrain only read the result; the last two check
 * distances against Length before sampling through DistanceDataClass.
 */
#include "tools/levelgen/LevelTrack.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "game/track/DistanceDataClass.h"
#include "game/track/SplineCreationClass.h"
#include "tools/levelgen/LevelError.h"

namespace levelgen {

namespace {

// Every call makes a separate object, even for equal positions, so nodes that are to share a point
// must be given the same pointer.
eng::SceneObject* PointAt(const glm::vec3& p) {
    eng::SceneObject* o = eng::Engine::Current().CreateObject("point");
    o->GetTransform().SetPosition(p);
    return o;
}

// Returns one entry per inner point, none for a path of fewer than three. For points at x 0, 3 and
// 9 the middle one gets handles at 3 - 3/3 = 2 and 3 + 6/3 = 5.
std::vector<CurveNode> Curves(const std::vector<glm::vec3>& path) {
    std::vector<CurveNode> out;
    for (size_t i = 1; i + 1 < path.size(); ++i) {
        const glm::vec3 &before = path[i - 1], &p = path[i], &after = path[i + 1];
        const glm::vec3 along = after - before;
        // When both neighbours coincide there is no direction to normalize; a zero one puts both
        // handles on the point itself instead of producing NaN.
        const glm::vec3 dir = glm::length(along) > 0 ? glm::normalize(along) : glm::vec3(0);
        out.push_back({p, p - dir * (glm::length(p - before) / 3), p + dir * (glm::length(after - p) / 3)});
    }
    return out;
}

std::string Key(int key) {
    return "branch " + std::to_string(key);
}

}  // namespace

LevelTrack::LevelTrack(const LevelDescription& level) : mLevel(level) {
    mData.Smoothness = level.smoothness;
    for (const JunctionDesc& j : level.junctions) mJunctionPoints[j.name] = PointAt(j.position);
    for (const BranchDesc& b : level.branches) {
        std::vector<glm::vec3> path;
        for (const BranchNodeDesc& n : b.nodes)
            path.push_back(n.IsJunction() ? level.FindJunction(n.junction)->position : n.position);
        mCurves[b.key] = Curves(path);

        Branch branch;
        for (size_t i = 0; i < b.nodes.size(); ++i) {
            Node node;
            if (b.nodes[i].IsJunction()) {
                // The same point object and type go into the junction's SharedNode below; LayTrain
                // compares the two with == to find where branches meet.
                node.Point = mJunctionPoints.at(b.nodes[i].junction);
                node._Type = NodeType::Free;
            } else {
                const CurveNode& c = mCurves[b.key][i - 1];
                node.Point = PointAt(c.position);
                node.Point1 = PointAt(c.handleIn);
                node.Point2 = PointAt(c.handleOut);
                node._Type = NodeType::Smooth;
            }
            branch.Nodes.push_back(node);
        }
        // The branch is stored first and updated in place, so its nodes must be complete by now.
        // Length relies on this step for BranchDistance.
        SplineCreationClass::UpdateBranch(mData, mData.DictBranches.Add(b.key, std::move(branch)));
    }
    for (const JunctionDesc& j : level.junctions) {
        SharedNode s;
        s.Node.Point = mJunctionPoints.at(j.name);
        s.Node._Type = NodeType::Free;
        s.ConnectedBranches = j.branches;
        mData.SharedNodes.push_back(std::move(s));
    }
}

float LevelTrack::Length(int key) const {
    return mData.DictBranches.At(key).BranchDistance;
}

TrackPlace LevelTrack::At(int key, float distance, const Origin& at) const {
    const float length = Length(key);
    // A hair of slack for distances summed up from spacings.
    if (!(distance >= -1e-3f && distance <= length + 1e-3f))
        throw LevelError({at.Text() + ": " + Decimal(distance) + " lies outside " + Key(key) + ", which is " +
                          Decimal(length) + " long"});
    Follower f;
    f._BranchKey = key;
    f.Progress = distance;
    const DistanceData& d = DistanceDataClass::DataExtraction(mData, true, f);
    return {d.Position, d.Rotation};
}

// Walks from the head to the tail, each follower starting where the previous one was placed. With
// the head at 8 and a spacing of 3, the next two stand at 5 and 2; the one after uses up the 2
// left and goes 1 into the branch behind.
std::vector<LaidFollower> LevelTrack::LayTrain(const TrainDesc& train, int count, float spacing) const {
    const float headLength = Length(train.branch);
    if (!(train.headBeforeEnd > 0 && train.headBeforeEnd < headLength))
        throw LevelError({train.at.Text() + ": the head must stand on " + Key(train.branch) + ", between 0 and " +
                          Decimal(headLength) + " before its end"});
    // The followers from the head backwards; each step back runs against the direction of travel.
    std::vector<LaidFollower> out;
    LaidFollower f{train.branch, headLength - train.headBeforeEnd, false, {}};
    size_t nextBehind = 0;
    for (int i = 0; i < count; ++i) {
        float back = i == 0 ? 0 : spacing;
        for (;;) {
            // Track left behind the follower on this branch. Progress counts from the first node,
            // so a reversed follower has its tail side towards the last node.
            const float room = f.reverse ? Length(f.branch) - f.progress : f.progress;
            if (back <= room) {
                f.progress += f.reverse ? back : -back;
                break;
            }
            // What remains of the step carries over the junction, and the loop tries again, so one
            // step can cross several short branches.
            back -= room;
            // Behind this branch lies the junction at its end opposite the direction of travel.
            const Branch& b = mData.DictBranches.At(f.branch);
            const Node& end = f.reverse ? b.Nodes.back() : b.Nodes.front();
            const SharedNode* J = nullptr;
            for (const SharedNode& s : mData.SharedNodes)
                if (s.Node == end && !J) J = &s;
            if (nextBehind >= train.behind.size())
                throw LevelError({train.at.Text() + ": the train's tail runs off the start of " + Key(f.branch) +
                                  " with " + std::to_string(count - i) +
                                  " followers still to place; list the branch it continues on after 'behind'"});
            // The listed branches are used strictly in order, one for each junction crossed.
            const int next = train.behind[nextBehind++];
            const Branch& n = mData.DictBranches.At(next);
            const bool startsHere = n.Nodes.front() == J->Node, endsHere = n.Nodes.back() == J->Node;
            if (!startsHere && !endsHere)
                throw LevelError({train.at.Text() + ": " + Key(next) + " does not meet " + Key(f.branch) +
                                  " where the tail leaves it"});
            // A follower on the branch behind runs towards J.
            f.branch = next;
            // If the branch starts at J, running towards J means falling progress, hence reversed,
            // and the tail enters at 0 and counts up; otherwise it enters at the full length and
            // counts down. A branch with both ends at J is taken as starting there.
            f.reverse = startsHere;
            f.progress = startsHere ? 0 : Length(next);
        }
        Follower probe;
        probe._BranchKey = f.branch;
        probe.Progress = f.progress;
        probe.Reverse = f.reverse;
        const DistanceData& d = DistanceDataClass::DataExtraction(mData, true, probe);
        f.place = {d.Position, d.Rotation};
        out.push_back(f);
    }
    // Branches left over mean the description and the train's real length disagree, so they are
    // reported rather than ignored.
    if (nextBehind < train.behind.size())
        throw LevelError({train.at.Text() + ": the train fits without " + Key(train.behind[nextBehind]) +
                          "; list only the branches its tail is on"});
    // Followers were gathered head first; reading them backwards gives the tail-first order
    // callers expect.
    return {out.rbegin(), out.rend()};
}

}  // namespace levelgen
