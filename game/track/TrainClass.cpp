#include "game/track/TrainClass.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "game/track/DistanceDataClass.h"
#include "game/track/EventClass.h"
#include "game/track/FollowerClass.h"
#include "game/track/VeltraData.h"
#include "game/track/WagonPlacement.h"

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

using Motion = TrainClass::Motion;

void Move(Follower& w, const Motion& m) {
    if (!m.moves) return;
    if (m.advance) w.Progress += w.Reverse ? -m.d : m.d;
    WagonPlacement::Write(w);
}

}  // namespace

TrainClass::Motion TrainClass::MotionOf(const VeltraData& data, Train& train) {
    float rate;
    switch (train._FollowerAnimation) {
        case FollowerAnimation::AutoAnimated:
            rate = 1.0f;
            break;
        case FollowerAnimation::KeyboardInput:
            rate = train.KeyGravity;
            break;
        default:
            return {false, false, 0.0f};
    }
    if (train.IsEndRoad) return {true, false, 0.0f};
    // Every wagon moves by the same amount, set by the speed factor under the head.
    return {true, true, rate * FollowerClass::SpeedFactorAt(data, train.Head()) * train.Speed * eng::Time::DeltaTime()};
}

void TrainClass::Follow(VeltraData& veltraData) {
    for (Train& train : veltraData.Trains) {
        if (!train.IsActive || train.Wagons.empty()) continue;
        const int head = train.HeadIndex();
        // The same for every wagon of the step until the head is placed or a wagon reaches a
        // branch end: only those change what it is computed from.
        Motion motion = MotionOf(veltraData, train);
        for (int i = 0; i < static_cast<int>(train.Wagons.size()); ++i) {
            Follower& wagon = train.Wagons[i];
            if (!wagon.FollowerGO) continue;
            WagonPlacement::Extract(veltraData, train, wagon, motion.moves);
            if (i == head) motion = MotionOf(veltraData, train);
            Move(wagon, motion);
            if (FollowerClass::ProgressCheck(veltraData, wagon)) {
                AtBranchFork(veltraData, data{&wagon, &train, i});
                motion = MotionOf(veltraData, train);
            }
        }
    }
}

void TrainClass::Advance(VeltraData& veltraData, const data& step) {
    Move(*step.wagon, MotionOf(veltraData, *step.train));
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
    WagonPlacement::Extract(veltraData, train, w, false);
    FollowerClass::EnterBranch(veltraData, J, w, overshoot);
}

void TrainClass::Branch_Picking_SharedNode(VeltraData& veltraData, const data& step, SharedNode& J,
                                           std::vector<int> candidates) {
    Follower& head = *step.wagon;
    const int k = FollowerClass::OwnPick(J, candidates, head._BranchKey);
    // Whoever handles the events below sees every wagon where the steps so far have put it.
    WagonPlacement::Flush(veltraData);
    EventClass::EventsTriggering(*step.train, head._BranchKey, k);
    if (!TrainAtSharedNode.Empty())
        TrainAtSharedNode.Invoke(TrainAtSharedNodeData{step.train, &head, &veltraData, &J, std::move(candidates)});
    head._BranchKey = k;
}
