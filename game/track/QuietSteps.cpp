#include "game/track/QuietSteps.h"

#include <algorithm>
#include <cmath>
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

// Wagons that move alike: by the same distances (their train's, before or from the head), the
// same way. Their lanes lie side by side, so each step adds one value to all of them.
struct Group {
    size_t begin, end;  // lanes
    const float* d;
    bool reverse;
};

// A lane for each wagon with an object. Kept from frame to frame, so that a frame allocates
// nothing.
struct Lanes {
    std::vector<Follower*> wagons;
    std::vector<float> low, high;          // the wagon runs off its branch below the one or above the other
    std::vector<float> before, now, next;  // progress a step ago, now, a step on
    std::vector<Group> groups;
};

Lanes& LaneScratch() {
    static Lanes lanes;
    return lanes;
}

// The train's wagons that move alike, as one group of lanes. A wagon runs off its branch as
// FollowerClass::ProgressCheck has it: forward, past the branch's end; in reverse, below 0.
// NaN is off neither way, there as here.
void AddGroup(const VeltraData& data, Train& train, const TrainSteps& steps, bool beforeHead, bool reverse, Lanes& l) {
    const int head = train.HeadIndex();
    const float inf = std::numeric_limits<float>::infinity();
    const size_t begin = l.wagons.size();
    for (int i = 0; i < static_cast<int>(train.Wagons.size()); ++i) {
        Follower& w = train.Wagons[i];
        if ((i < head) != beforeHead || w.Reverse != reverse || !w.FollowerGO) continue;
        const Branch& b = WagonPlacement::PlaceableBranchOf(data, w);
        l.wagons.push_back(&w);
        l.low.push_back(reverse ? 0.0f : -inf);
        l.high.push_back(reverse ? inf : b.BranchDistance);
    }
    const std::vector<float>& d = beforeHead ? steps.beforeHead : steps.fromHead;
    if (l.wagons.size() > begin) l.groups.push_back({begin, l.wagons.size(), d.data(), reverse});
}

// The lanes' progress after `steps` steps from where the wagons stand (`now`) and a step before
// (`before`): a wagon's additions do not depend on another's, so they run side by side.
void Advance(Lanes& l, int steps) {
    const size_t count = l.wagons.size();
    l.before.resize(count);
    l.now.resize(count);
    l.next.resize(count);
    for (size_t k = 0; k < count; ++k) l.now[k] = l.before[k] = l.wagons[k]->Progress;
    for (int s = 0; s < steps; ++s) {
        const float* now = l.now.data();
        float* next = l.next.data();
        for (const Group& g : l.groups) {
            const float add = g.reverse ? -g.d[s] : g.d[s];
            for (size_t k = g.begin; k < g.end; ++k) next[k] = now[k] + add;
        }
        std::swap(l.before, l.now);
        std::swap(l.now, l.next);
    }
}

bool Off(const Lanes& l, size_t k, float progress) {
    return progress < l.low[k] || progress > l.high[k];
}

// The first of `n` steps after which the lane is off its branch (n: none).
int FirstOff(const Lanes& l, const Group& g, size_t k, int n) {
    float p = l.wagons[k]->Progress;
    for (int s = 0; s < n; ++s) {
        p += g.reverse ? -g.d[s] : g.d[s];
        if (Off(l, k, p)) return s;
    }
    return n;
}

// Whether every distance is finite and not negative: then no lane's progress turns back, so a
// lane off its branch after the last step got off in the step FirstOff finds and stays off, and
// a lane on it after the last step was on it after every step.
bool OneWay(const Lanes& l, int n) {
    for (const Group& g : l.groups)
        for (int s = 0; s < n; ++s)
            if (!(std::isfinite(g.d[s]) && g.d[s] >= 0)) return false;
    return true;
}

// Runs the wagons' steps and stops before the first step in which one runs off its branch.
// Returns how many steps that leaves: 0 also where a distance is negative or not finite.
int StepLanes(Lanes& l, int n) {
    if (!OneWay(l, n)) return 0;  // a train running backwards: the ordinary steps
    Advance(l, n);
    int quiet = n;
    for (const Group& g : l.groups)
        for (size_t k = g.begin; k < g.end; ++k)
            if (Off(l, k, l.now[k])) quiet = std::min(quiet, FirstOff(l, g, k, quiet));
    if (quiet < n) Advance(l, quiet);
    return quiet;
}

// How many of the next `n` steps are quiet. A fault (an unknown branch, one without vertices)
// is left to the ordinary step, which raises it where it always did.
int Plan(VeltraData& data, int n) {
    for (const Follower& f : data.Followers)
        if (f.IsActive && f.FollowerGO) return 0;
    std::vector<TrainSteps>& scratch = Scratch();
    if (scratch.size() < data.Trains.size()) scratch.resize(data.Trains.size());
    Lanes& l = LaneScratch();
    l.wagons.clear();
    l.low.clear();
    l.high.clear();
    l.groups.clear();
    try {
        for (size_t t = 0; t < data.Trains.size() && n > 0; ++t) {
            Train& train = data.Trains[t];
            if (!Runs(train)) continue;
            if (!PlanHead(data, train, scratch[t], n)) return 0;
            for (bool beforeHead : {true, false})
                for (bool reverse : {false, true}) AddGroup(data, train, scratch[t], beforeHead, reverse, l);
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
    for (size_t k = 0; k < l.wagons.size(); ++k) {
        Follower& w = *l.wagons[k];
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
