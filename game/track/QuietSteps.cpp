#include "game/track/QuietSteps.h"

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

const std::vector<float>& DistancesOf(const Train& train, const TrainSteps& steps, int wagon) {
    return wagon < train.HeadIndex() ? steps.beforeHead : steps.fromHead;
}

// The other wagons: `n` drops to the first step in which one of them runs off its branch.
void PlanWagons(const VeltraData& data, const Train& train, const TrainSteps& steps, int& n) {
    const int head = train.HeadIndex();
    for (int i = 0; i < static_cast<int>(train.Wagons.size()) && n > 0; ++i) {
        const Follower& w = train.Wagons[i];
        if (i == head || !w.FollowerGO) continue;
        const Branch& b = WagonPlacement::PlaceableBranchOf(data, w);
        const std::vector<float>& d = DistancesOf(train, steps, i);
        float p = w.Progress;
        for (int s = 0; s < n; ++s) {
            p += w.Reverse ? -d[s] : d[s];
            if (OffBranch(w, p, b)) {
                n = s;
                break;
            }
        }
    }
}

// How many of the next `n` steps are quiet. A fault (an unknown branch, one without vertices)
// is left to the ordinary step, which raises it where it always did.
int Plan(VeltraData& data, int n) {
    for (const Follower& f : data.Followers)
        if (f.IsActive && f.FollowerGO) return 0;
    std::vector<TrainSteps>& scratch = Scratch();
    if (scratch.size() < data.Trains.size()) scratch.resize(data.Trains.size());
    try {
        for (size_t t = 0; t < data.Trains.size() && n > 0; ++t) {
            Train& train = data.Trains[t];
            if (!Runs(train)) continue;
            if (!PlanHead(data, train, scratch[t], n)) return 0;
            PlanWagons(data, train, scratch[t], n);
        }
    } catch (...) {
        return 0;
    }
    return n;
}

// Leaves every wagon as `n` steps leave it: moved `n` times, its placement noted from where the
// last step found it and due for its object (WagonPlacement::Extract and Write).
void Apply(VeltraData& data, int n) {
    const std::vector<TrainSteps>& scratch = Scratch();
    for (size_t t = 0; t < data.Trains.size(); ++t) {
        Train& train = data.Trains[t];
        if (!Runs(train)) continue;
        for (int i = 0; i < static_cast<int>(train.Wagons.size()); ++i) {
            Follower& w = train.Wagons[i];
            if (!w.FollowerGO) continue;
            const std::vector<float>& d = DistancesOf(train, scratch[t], i);
            float p = w.Progress, noted = p;
            for (int s = 0; s < n; ++s) {
                noted = p;
                p += w.Reverse ? -d[s] : d[s];
            }
            WagonCursor& c = w.Cursor;
            c.data = {w._BranchKey, noted, w.Reverse};
            c.dataPending = c.objectPending = c.objectIsData = true;
            w.Progress = p;
            if (i == train.HeadIndex()) w.DistanceData.Index = scratch[t].headSegment[n - 1];
        }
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
