#include "game/track/QuietSteps.h"

#include <limits>
#include <utility>
#include <vector>

#include "game/track/DistanceDataClass.h"
#include "game/track/TrainClass.h"
#include "game/track/VeltraData.h"
#include "game/track/WagonPlacement.h"

namespace QuietSteps {

namespace {

// What each step moves the wagons of one train by. The step loop finds the head's segment
// again when it reaches the head, so the wagons it visits before the head move by the
// distance worked out in the step before (`beforeHead`), the head and those after it by the
// one of this step (`fromHead`).
struct TrainSteps {
    std::vector<float> beforeHead, fromHead;
    std::vector<int> headSegment;  // the head's DistanceData.Index once noted in each step
};

// Kept from frame to frame, so that a frame allocates nothing.
std::vector<TrainSteps>& Scratch() {
    static std::vector<TrainSteps> steps;
    return steps;
}

bool Runs(const Train& train) {
    return train.IsActive && !train.Wagons.empty();
}

// As FollowerClass::ProgressCheck: the wagon has run off its branch.
bool OffBranch(const Follower& w, float progress, const Branch& b) {
    return w.Reverse ? progress < 0 : progress > b.BranchDistance;
}

// The head's share of the next `n` steps; `n` drops to the step in which the head runs off its
// branch. False when the train's steps are anything but plain moves.
bool PlanHead(const VeltraData& data, Train& train, TrainSteps& steps, int& n) {
    TrainClass::Motion m = TrainClass::MotionOf(data, train);
    if (!m.moves || !m.advance) return false;
    steps.beforeHead.resize(n);
    steps.fromHead.resize(n);
    steps.headSegment.resize(n);
    Follower& head = train.Head();
    // A head without an object is skipped by the steps: its segment, so the distance, stays.
    if (!head.FollowerGO) {
        for (int s = 0; s < n; ++s) steps.beforeHead[s] = steps.fromHead[s] = m.d;
        return true;
    }
    const Branch& b = WagonPlacement::PlaceableBranchOf(data, head);
    const int segment = head.DistanceData.Index;
    float p = head.Progress;
    int s = 0;
    // MotionOf reads the segment from the head, so it is walked there and put back after.
    try {
        for (; s < n; ++s) {
            steps.beforeHead[s] = m.d;
            head.DistanceData.Index = DistanceDataClass::FindSegmentFrom(b.VertexDistance, p, head.DistanceData.Index);
            steps.headSegment[s] = head.DistanceData.Index;
            m = TrainClass::MotionOf(data, train);
            steps.fromHead[s] = m.d;
            p += head.Reverse ? -m.d : m.d;
            if (OffBranch(head, p, b)) break;
        }
    } catch (...) {
        head.DistanceData.Index = segment;
        throw;
    }
    head.DistanceData.Index = segment;
    n = s;
    return true;
}

// One wagon with an object, as the steps below need it side by side with the others.
struct Lane {
    Follower* wagon;
    const float* d;   // what it moves by in each step: beforeHead or fromHead of its train
    float low, high;  // it runs off its branch below the one or above the other
    bool reverse;
};

// Kept from frame to frame, so that a frame allocates nothing.
struct Lanes {
    std::vector<Lane> lanes;
    std::vector<float> before, now, next;  // progress a step ago, now, a step on
};

Lanes& LaneScratch() {
    static Lanes lanes;
    return lanes;
}

// As FollowerClass::ProgressCheck: running forward, off past the branch's end; in reverse,
// off below 0. NaN is off neither way, there as here.
Lane LaneOf(const VeltraData& data, Train& train, const TrainSteps& steps, int i) {
    Follower& w = train.Wagons[i];
    const Branch& b = WagonPlacement::PlaceableBranchOf(data, w);
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<float>& d = i < train.HeadIndex() ? steps.beforeHead : steps.fromHead;
    return {&w, d.data(), w.Reverse ? 0.0f : -inf, w.Reverse ? inf : b.BranchDistance, w.Reverse};
}

// Runs the wagons' steps, every wagon's progress in one list, a step at a time (the additions
// of a wagon do not depend on each other's, so they run side by side), and stops before the
// first step in which one runs off its branch. Returns how many steps that leaves.
int StepLanes(Lanes& l, int n) {
    const size_t count = l.lanes.size();
    l.before.resize(count);
    l.now.resize(count);
    l.next.resize(count);
    for (size_t k = 0; k < count; ++k) l.now[k] = l.before[k] = l.lanes[k].wagon->Progress;
    for (int s = 0; s < n; ++s) {
        bool off = false;
        for (size_t k = 0; k < count; ++k) {
            const Lane& lane = l.lanes[k];
            const float p = l.now[k] + (lane.reverse ? -lane.d[s] : lane.d[s]);
            off |= (p < lane.low) | (p > lane.high);
            l.next[k] = p;
        }
        if (off) return s;
        std::swap(l.before, l.now);
        std::swap(l.now, l.next);
    }
    return n;
}

// How many of the next `n` steps are quiet. A fault (an unknown branch, one without vertices)
// is left to the ordinary step, which raises it where it always did.
int Plan(VeltraData& data, int n) {
    for (const Follower& f : data.Followers)
        if (f.IsActive && f.FollowerGO) return 0;
    std::vector<TrainSteps>& scratch = Scratch();
    if (scratch.size() < data.Trains.size()) scratch.resize(data.Trains.size());
    Lanes& l = LaneScratch();
    l.lanes.clear();
    try {
        for (size_t t = 0; t < data.Trains.size() && n > 0; ++t) {
            Train& train = data.Trains[t];
            if (!Runs(train)) continue;
            if (!PlanHead(data, train, scratch[t], n)) return 0;
            for (int i = 0; i < static_cast<int>(train.Wagons.size()); ++i)
                if (train.Wagons[i].FollowerGO) l.lanes.push_back(LaneOf(data, train, scratch[t], i));
        }
    } catch (...) {
        return 0;
    }
    return n > 0 ? StepLanes(l, n) : 0;
}

// Leaves every wagon as `n` steps leave it: moved `n` times, its placement noted from where the
// last step found it and due for its object (WagonPlacement::Extract and Write).
void Apply(VeltraData& data, int n) {
    Lanes& l = LaneScratch();
    for (size_t k = 0; k < l.lanes.size(); ++k) {
        Follower& w = *l.lanes[k].wagon;
        WagonCursor& c = w.Cursor;
        c.data = {w._BranchKey, l.before[k], w.Reverse};
        c.dataPending = c.objectPending = c.objectIsData = true;
        w.Progress = l.now[k];
    }
    const std::vector<TrainSteps>& scratch = Scratch();
    for (size_t t = 0; t < data.Trains.size(); ++t) {
        Train& train = data.Trains[t];
        if (Runs(train) && train.Head().FollowerGO) train.Head().DistanceData.Index = scratch[t].headSegment[n - 1];
    }
}

}  // namespace

int Run(VeltraData& data, int maxSteps) {
    if (!data.DeferPlacement || maxSteps <= 0) return 0;
    const int n = Plan(data, maxSteps);
    if (n > 0) Apply(data, n);
    return n;
}

}  // namespace QuietSteps
