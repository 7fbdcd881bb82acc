#include "game/track/TrainClass.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "game/track/DistanceDataClass.h"
#include "game/track/EventClass.h"
#include "game/track/FollowerClass.h"
#include "game/track/VeltraData.h"

namespace {

// The head ran into a dead end: the whole train steps back by the head's overshoot, each
// wagon against its own direction of travel, so the head stands exactly at the end and the
// spacing is kept. A wagon pulled back past the start of its branch waits at that start.
void PullBackFromDeadEnd(const VeltraData& data, Train& train) {
    Follower& head = train.Head();
    const float o = FollowerClass::Overshoot(data, head);
    if (o <= 0) return;
    for (Follower& w : train.Wagons) {
        const float bd = data.DictBranches.At(w._BranchKey).BranchDistance;
        w.Progress = std::clamp(w.Progress + (w.Reverse ? o : -o), 0.0f, bd);
    }
    // Exactly at the end, whatever the rounding of the subtraction.
    head.Progress = head.Reverse ? 0.0f : data.DictBranches.At(head._BranchKey).BranchDistance;
}

}  // namespace

void TrainClass::Follow(VeltraData& veltraData) {
    for (Train& train : veltraData.Trains) {
        if (!train.IsActive) continue;
        for (int i = 0; i < static_cast<int>(train.Wagons.size()); ++i) {
            Follower& wagon = train.Wagons[i];
            if (!wagon.FollowerGO) continue;
            const data step{&wagon, &train, i};
            DistanceDataClass::DataExtraction(veltraData, train, wagon);
            Advance(veltraData, step);
            if (FollowerClass::ProgressCheck(veltraData, wagon)) AtBranchFork(veltraData, step);
        }
    }
}

void TrainClass::Advance(VeltraData& veltraData, const data& step) {
    Train& train = *step.train;
    float rate;
    switch (train._FollowerAnimation) {
        case FollowerAnimation::AutoAnimated:
            rate = 1.0f;
            break;
        case FollowerAnimation::KeyboardInput:
            rate = train.KeyGravity;
            break;
        default:
            return;
    }
    Follower& w = *step.wagon;
    if (!train.IsEndRoad) {
        // Every wagon moves by the same amount, set by the speed factor under the head.
        const float d =
            rate * FollowerClass::SpeedFactorAt(veltraData, train.Head()) * train.Speed * eng::Time::DeltaTime();
        w.Progress += w.Reverse ? -d : d;
    }
    FollowerClass::TransformFollower(w);
}

void TrainClass::AtBranchFork(VeltraData& veltraData, const data& step) {
    Follower& w = *step.wagon;
    Train& train = *step.train;
    const Branch& b = veltraData.DictBranches.At(w._BranchKey);
    if (veltraData.IsLooped) {
        w.Progress = w.Reverse ? b.BranchDistance - std::abs(w.Progress) : w.Progress - b.BranchDistance;
        return;
    }
    if (SharedNode* j = FollowerClass::FindSharedNode(veltraData, FollowerClass::EndNode(b, w.Reverse, w._BranchKey))) {
        BranchPicking(veltraData, step, *j);
        train.IsEndRoad = false;
        return;
    }
    train.IsEndRoad = true;
    train.KeyGravity = 0;
    VeltraData::KeyboardInputValue = 0;
    PullBackFromDeadEnd(veltraData, train);
}

void TrainClass::BranchPicking(VeltraData& veltraData, const data& step, SharedNode& J) {
    Follower& w = *step.wagon;
    Train& train = *step.train;
    std::vector<int> candidates = FollowerClass::AvailableBranches(veltraData, w._BranchKey, J);
    const float overshoot = FollowerClass::Overshoot(veltraData, w);
    if (step.i == train.HeadIndex())
        Branch_Picking_SharedNode(veltraData, step, J, std::move(candidates));
    else
        w._BranchKey = train.Wagons[train.IsForward ? step.i + 1 : step.i - 1]._BranchKey;
    DistanceDataClass::DataExtraction(veltraData, train, w);
    FollowerClass::EnterBranch(veltraData, J, w, overshoot);
}

void TrainClass::Branch_Picking_SharedNode(VeltraData& veltraData, const data& step, SharedNode& J,
                                           std::vector<int> candidates) {
    Follower& head = *step.wagon;
    const int k = FollowerClass::OwnPick(J, candidates, head._BranchKey);
    EventClass::EventsTriggering(*step.train, head._BranchKey, k);
    if (!TrainAtSharedNode.Empty())
        TrainAtSharedNode.Invoke(TrainAtSharedNodeData{step.train, &head, &veltraData, &J, std::move(candidates)});
    head._BranchKey = k;
}
