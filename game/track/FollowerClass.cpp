#include "game/track/FollowerClass.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Euler.h"
#include "engine/math/Rotation.h"
#include "game/track/DistanceDataClass.h"
#include "game/track/EventClass.h"
#include "game/track/TrainClass.h"
#include "game/track/VeltraData.h"
#include "game/track/WagonPlacement.h"

namespace {

float AdvanceRate(const Follower& f) {
    switch (f._FollowerAnimation) {
        case FollowerAnimation::AutoAnimated:
            return 1.0f;
        case FollowerAnimation::KeyboardInput:
            return f.KeyGravity;
        default:
            return 0.0f;
    }
}

// A simple follower that ran off its branch.
void AtBranchEnd(VeltraData& data, Follower& f) {
    const Branch& b = data.DictBranches.At(f._BranchKey);
    if (data.IsLooped) {
        f.Progress = f.Reverse ? b.BranchDistance - std::abs(f.Progress) : f.Progress - b.BranchDistance;
        return;
    }
    if (SharedNode* j = FollowerClass::FindSharedNode(data, FollowerClass::EndNode(b, f.Reverse, f._BranchKey))) {
        const auto candidates = FollowerClass::AvailableBranches(data, f._BranchKey, *j);
        FollowerClass::SetFollowerBranchKey(data, *j, f, FollowerClass::OwnPick(*j, candidates, f._BranchKey));
        return;
    }
    const float o = FollowerClass::Overshoot(data, f);
    if (f.FlipDirection) {
        f.Reverse = !f.Reverse;
        f.Progress = f.Reverse ? b.BranchDistance - o : o;
    } else {
        f.Progress = f.Reverse ? 0.0f : b.BranchDistance;
    }
}

// How far the follower has run from J: past the end of its branch once it has left it; else,
// on a branch it entered at J, the way it has come since. A head that the game stopped at J
// already stands on the track's own pick, its overshoot past J; carrying that onto the branch
// the player picks keeps the head exactly its spacing ahead of the wagon behind it. Dropping
// it instead shortens that spacing by up to a step at every stop, until the wagon behind
// reaches a junction in the same step as the head, before it, and copies the branch the head
// is leaving.
float RunFrom(const VeltraData& data, const SharedNode& J, const Follower& f) {
    const Branch& b = data.DictBranches.At(f._BranchKey);
    if (f.Progress < 0 || f.Progress > b.BranchDistance) return FollowerClass::Overshoot(data, f);
    if (!(FollowerClass::EndNode(b, !f.Reverse, f._BranchKey) == J.Node)) return 0.0f;
    return f.Reverse ? b.BranchDistance - f.Progress : f.Progress;
}

}  // namespace

void FollowerClass::Follow(VeltraData& data) {
    const float dt = eng::Time::DeltaTime();
    for (Follower& f : data.Followers) {
        if (!f.IsActive || !f.FollowerGO) continue;
        // A simple follower's events, and its object, may show the trains: place them first.
        WagonPlacement::Flush(data);
        DistanceDataClass::DataExtraction(data, f.IsForward, f);
        const float d = AdvanceRate(f) * SpeedFactorAt(data, f) * f.Speed * dt;
        f.Progress += f.Reverse ? -d : d;
        TransformFollower(f);
        if (ProgressCheck(data, f)) AtBranchEnd(data, f);
    }
}

void FollowerClass::SetFollowerBranchKey(VeltraData& data, const SharedNode& J, Follower& f, int branchKey) {
    const float o = RunFrom(data, J, f);
    EventClass::EventsTriggering(f, f._BranchKey, branchKey);
    f._BranchKey = branchKey;
    EnterBranch(data, J, f, o);
}

bool FollowerClass::IsBranchValid(const VeltraData& data, int previousKey, int newKey, const Node& node) {
    const int a = node.LocalIndex(data, previousKey);
    const int b = node.LocalIndex(data, newKey);
    if (a < 0 || b < 0)
        throw std::runtime_error("the junction node is not on branch " + std::to_string(a < 0 ? previousKey : newKey));
    const Node& nA = data.DictBranches.At(previousKey).Nodes[a];
    const Node& nB = data.DictBranches.At(newKey).Nodes[b];
    const bool sameHandle = nA.Point1 == nB.Point1;
    return (a == 0) != (b == 0) ? sameHandle : !sameHandle;
}

void FollowerClass::TransformFollower(Follower& f) {
    TransformFollower(f, f.DistanceData);
}

void FollowerClass::TransformFollower(const Follower& f, const DistanceData& placement) {
    eng::SceneObject* go = f.FollowerGO.Get();
    if (!go) return;
    eng::Transform& t = go->GetTransform();
    if (const eng::SceneObject* target = f.Rot ? f.LookAtGO.Get() : nullptr) {
        // The target may hang below the follower: it is looked at from where the follower stands.
        t.SetPosition(placement.Position);
        t.SetRotation(eng::LookRotation(target->GetTransform().Position() - placement.Position));
        return;
    }
    // One write a placement: whatever watches the wagon's transform hears of it once.
    t.SetPositionAndRotation(placement.Position, f.Rot ? placement.Rotation : eng::EulerToQuat(f.Rotation));
}

bool FollowerClass::ProgressCheck(const VeltraData& data, const Follower& f) {
    return f.Reverse ? f.Progress < 0 : f.Progress > WagonPlacement::BranchOf(data, f).BranchDistance;
}

float FollowerClass::Overshoot(const VeltraData& data, const Follower& f) {
    return Overshoot(f.Progress, data.DictBranches.At(f._BranchKey).BranchDistance);
}

float FollowerClass::Overshoot(float progress, float bd) {
    if (progress > bd) return progress - bd;
    if (progress < 0) return -progress;
    return 0.0f;
}

const Node& FollowerClass::EndNode(const Branch& branch, bool reverse, int branchKey) {
    if (branch.Nodes.empty()) throw std::runtime_error("branch " + std::to_string(branchKey) + " has no nodes");
    return reverse ? branch.Nodes.front() : branch.Nodes.back();
}

SharedNode* FollowerClass::FindSharedNode(VeltraData& data, const Node& node) {
    for (SharedNode& j : data.SharedNodes)
        if (j.Node == node) return &j;
    return nullptr;
}

std::vector<int> FollowerClass::AvailableBranches(const VeltraData& data, int currentKey, const SharedNode& J) {
    std::vector<int> candidates;
    const bool smooth = J.Node._Type == NodeType::Smooth;
    for (int key : J.ConnectedBranches) {
        if (key == currentKey) continue;
        if (smooth && !(data.DictBranches.At(key).Nodes.size() >= 2 && IsBranchValid(data, currentKey, key, J.Node)))
            continue;
        candidates.push_back(key);
    }
    auto excluded = std::find(candidates.begin(), candidates.end(), TrainClass::mExcludeBranch);
    if (excluded != candidates.end()) candidates.erase(excluded);
    return candidates;
}

int FollowerClass::OwnPick(const SharedNode& J, const std::vector<int>& candidates, int currentKey) {
    auto isCandidate = [&](int key) {
        return std::find(candidates.begin(), candidates.end(), key) != candidates.end();
    };
    switch (J._Type) {
        case SharedNodeType::Random:
            if (candidates.empty()) return currentKey;
            return candidates[eng::Random::Range(0, static_cast<int>(candidates.size()))];
        case SharedNodeType::Defined:
            for (int key : {J._Forward, J._Left, J._Right, J._Backward})
                if (key != -1 && isCandidate(key)) return key;
            return candidates.empty() ? currentKey : candidates.front();
        default:
            return 0;
    }
}

void FollowerClass::EnterBranch(const VeltraData& data, const SharedNode& J, Follower& f, float overshoot) {
    const Entry e = EntryAt(data, J, f._BranchKey, overshoot);
    f.Reverse = e.reverse;
    f.Progress = e.progress;
}

FollowerClass::Entry FollowerClass::EntryAt(const VeltraData& data, const SharedNode& J, int key, float overshoot) {
    const Branch& n = data.DictBranches.At(key);
    if (EndNode(n, true, key) == J.Node) return {false, overshoot};
    return {true, n.BranchDistance - overshoot};
}

float FollowerClass::SpeedFactorAt(const VeltraData& data, const Follower& f) {
    if (data.ConstantSpeed) return 1.0f;
    const auto& factors = WagonPlacement::BranchOf(data, f).SpeedFactor;
    if (factors.empty()) return 1.0f;
    // The placement may still refer to the branch the follower has just left; stay in range.
    const size_t i = std::min(static_cast<size_t>(std::max(f.DistanceData.Index, 0)), factors.size() - 1);
    return factors[i] / 100.0f;
}
