#include "game/track/QuietSteps.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>
#include <utility>
#include <vector>

#include "game/track/DistanceDataClass.h"
#include "game/track/FollowerClass.h"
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
    size_t train;  // in VeltraData::Trains
};

// A wagon behind the head that runs off its branch into a junction takes the branch of the
// wagon ahead of it (TrainClass::BranchPicking): no event is raised and nothing outside the
// track runs, so its steps stay quiet. Such a lane is stepped on its own; this is where it ends.
struct Crossed {
    size_t lane;
    int key;
    bool reverse;
    float progress;
    // What its last step noted: the placement from `data`, and the object's from `object`
    // unless `objectIsData` (the last step crossed: the object still waits for the placement
    // from before the crossing).
    WagonCursor::State data, object;
    bool objectIsData;
};

// A branch change of a lane, in the step it happened in: the lanes behind read it.
struct Crossing {
    const Follower* wagon;
    int step;
    int key;
};

// A lane for each wagon with an object. Kept from frame to frame, so that a frame allocates
// nothing.
struct Lanes {
    std::vector<Follower*> wagons;
    std::vector<float> low, high;           // the wagon runs off its branch below the one or above the other
    std::vector<float> start, before, now;  // progress when the steps begin, a step before the last, after it
    std::vector<Group> groups;
    // The lanes that run off their branch: train, order in it (the wagon ahead first), group, lane.
    std::vector<std::tuple<size_t, int, size_t, size_t>> off;
    std::vector<Crossed> crossed;
    std::vector<Crossing> crossings;
    // A train's wagons with the group each goes to, while its groups are made.
    struct Sorting {
        int group;
        Follower* wagon;
        float progress, branchDistance;
    };
    std::vector<Sorting> sorting;
};

Lanes& LaneScratch() {
    static Lanes lanes;
    return lanes;
}

// The train's wagons that move alike, as groups of lanes: before the head or from it, forward
// or in reverse. Each wagon is looked at once. A wagon runs off its branch as
// FollowerClass::ProgressCheck has it: forward, past the branch's end; in reverse, below 0.
// NaN is off neither way, there as here.
void AddGroups(const VeltraData& data, size_t t, Train& train, const TrainSteps& steps, Lanes& l) {
    const int head = train.HeadIndex();
    l.sorting.clear();
    for (int i = 0; i < static_cast<int>(train.Wagons.size()); ++i) {
        Follower& w = train.Wagons[i];
        if (!w.FollowerGO) continue;
        const Branch& b = WagonPlacement::PlaceableBranchOf(data, w);
        l.sorting.push_back({(i < head ? 0 : 2) + (w.Reverse ? 1 : 0), &w, w.Progress, b.BranchDistance});
    }
    const float inf = std::numeric_limits<float>::infinity();
    for (int group = 0; group < 4; ++group) {
        const bool beforeHead = group < 2, reverse = group % 2 == 1;
        const size_t begin = l.wagons.size();
        for (const Lanes::Sorting& x : l.sorting) {
            if (x.group != group) continue;
            l.wagons.push_back(x.wagon);
            l.start.push_back(x.progress);
            l.low.push_back(reverse ? 0.0f : -inf);
            l.high.push_back(reverse ? inf : x.branchDistance);
        }
        const std::vector<float>& d = beforeHead ? steps.beforeHead : steps.fromHead;
        if (l.wagons.size() > begin) l.groups.push_back({begin, l.wagons.size(), d.data(), reverse, t});
    }
}

// Adds `add` to the lanes [begin, end): eight at a time, a fixed count the compiler turns into
// vector additions, then the rest one by one.
void AddToLanes(float* progress, size_t begin, size_t end, float add) {
    constexpr size_t kBlock = 8;
    size_t k = begin;
    for (; k + kBlock <= end; k += kBlock)
        for (size_t j = 0; j < kBlock; ++j) progress[k + j] += add;
    for (; k < end; ++k) progress[k] += add;
}

// The lanes' progress after `steps` steps from where the wagons stand (`now`) and a step before
// (`before`): a wagon's additions do not depend on another's, so they run side by side.
void Advance(Lanes& l, int steps) {
    l.now = l.start;
    for (int s = 0; s < steps; ++s) {
        if (s == steps - 1) l.before = l.now;
        for (const Group& g : l.groups) AddToLanes(l.now.data(), g.begin, g.end, g.reverse ? -g.d[s] : g.d[s]);
    }
    if (steps <= 0) l.before = l.now;
}

bool Off(const Lanes& l, size_t k, float progress) {
    return progress < l.low[k] || progress > l.high[k];
}

// The branch the wagon at `index` reads from the wagon ahead of it in `step`. The step visits the
// wagons from index 0 up, so in a forward train (ahead: index + 1) the one ahead has not yet
// moved in that step; in a reversed one (ahead: index - 1) it has. False when there is none.
bool AheadKey(const Train& train, int index, int step, const Lanes& l, int& key) {
    const int ahead = train.IsForward ? index + 1 : index - 1;
    if (ahead < 0 || ahead >= static_cast<int>(train.Wagons.size())) return false;
    const Follower* a = &train.Wagons[ahead];
    key = a->_BranchKey;
    for (const Crossing& c : l.crossings)
        if (c.wagon == a && (train.IsForward ? c.step < step : c.step <= step)) key = c.key;
    return true;
}

// The wagon's branch change at the end of branch `key`, as the step makes it, when it is a plain
// one: a junction there, the branch ahead placeable. Anything else (a looped network, a dead
// end, a fault the step would raise) is left to the ordinary step.
bool CrossQuietly(VeltraData& data, int key, float progress, bool reverse, int aheadKey, FollowerClass::Entry& entry) {
    if (data.IsLooped) return false;
    try {
        const Branch& b = data.DictBranches.At(key);
        const SharedNode* j = FollowerClass::FindSharedNode(data, FollowerClass::EndNode(b, reverse, key));
        if (!j) return false;
        // Only the head picks among them, but working them out can fault.
        (void)FollowerClass::AvailableBranches(data, key, *j);
        const float overshoot = FollowerClass::Overshoot(progress, b.BranchDistance);
        DistanceDataClass::CheckPlaceable(data.DictBranches.At(aheadKey), aheadKey);
        entry = FollowerClass::EntryAt(data, *j, aheadKey, overshoot);
    } catch (...) {
        return false;
    }
    return true;
}

// Steps lane k of group g on its own through `n` steps, its branch changes included. Returns the
// first step that is not quiet for it (n: none), leaving in `out` where the quiet ones leave it.
int StepCrossingLane(VeltraData& data, Lanes& l, const Group& g, size_t k, int n, Crossed& out) {
    Train& train = data.Trains[g.train];
    Follower& w = *l.wagons[k];
    const int index = static_cast<int>(&w - train.Wagons.data());
    int key = w._BranchKey;
    bool reverse = w.Reverse;
    float p = w.Progress;
    float end = WagonPlacement::BranchOf(data, w).BranchDistance;
    out = {k, key, reverse, p, {}, {}, true};
    for (int s = 0; s < n; ++s) {
        const float before = p;
        p += reverse ? -g.d[s] : g.d[s];
        out.data = {key, before, reverse};
        out.objectIsData = true;
        if (!(reverse ? p < 0 : p > end)) continue;
        int aheadKey = 0;
        FollowerClass::Entry entry{};
        if (!AheadKey(train, index, s, l, aheadKey) || !CrossQuietly(data, key, p, reverse, aheadKey, entry)) return s;
        out.object = out.data;
        out.objectIsData = false;
        out.data = {aheadKey, p, reverse};
        l.crossings.push_back({&w, s, aheadKey});
        key = aheadKey;
        reverse = entry.reverse;
        p = entry.progress;
        end = data.DictBranches.At(key).BranchDistance;
    }
    out.key = key;
    out.reverse = reverse;
    out.progress = p;
    return n;
}

// Steps on their own the lanes that run off their branch in the `n` steps, each after the wagon
// ahead of it, whose branch it may take. Returns how many steps are quiet for all of them.
int StepCrossingLanes(VeltraData& data, Lanes& l, int n) {
    l.off.clear();
    l.crossed.clear();
    l.crossings.clear();
    for (size_t gi = 0; gi < l.groups.size(); ++gi) {
        const Group& g = l.groups[gi];
        const Train& train = data.Trains[g.train];
        for (size_t k = g.begin; k < g.end; ++k) {
            if (!Off(l, k, l.now[k])) continue;
            const int index = static_cast<int>(l.wagons[k] - train.Wagons.data());
            l.off.emplace_back(g.train, train.IsForward ? -index : index, gi, k);
        }
    }
    std::sort(l.off.begin(), l.off.end());
    int quiet = n;
    for (const auto& [t, order, gi, k] : l.off) {
        Crossed c{};
        quiet = std::min(quiet, StepCrossingLane(data, l, l.groups[gi], k, n, c));
        l.crossed.push_back(c);
    }
    return quiet;
}

// Whether every distance is finite and not negative: then no lane's progress turns back, so a
// lane on its branch after the last step was on it after every step, and only the lanes off it
// then need stepping on their own.
bool OneWay(const Lanes& l, int n) {
    for (const Group& g : l.groups)
        for (int s = 0; s < n; ++s)
            if (!(std::isfinite(g.d[s]) && g.d[s] >= 0)) return false;
    return true;
}

// Runs the wagons' steps and stops before the first step that is not quiet. Returns how many
// steps that leaves: 0 also where a distance is negative or not finite.
int StepLanes(VeltraData& data, Lanes& l, int n) {
    if (!OneWay(l, n)) return 0;  // a train running backwards: the ordinary steps
    for (;;) {
        Advance(l, n);
        const int quiet = StepCrossingLanes(data, l, n);
        if (quiet == n || quiet == 0) return quiet;
        // Fewer steps change nothing in those before the first loud one: step again to there.
        n = quiet;
    }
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
    l.start.clear();
    l.low.clear();
    l.high.clear();
    l.groups.clear();
    try {
        for (size_t t = 0; t < data.Trains.size() && n > 0; ++t) {
            Train& train = data.Trains[t];
            if (!Runs(train)) continue;
            if (!PlanHead(data, train, scratch[t], n)) return 0;
            AddGroups(data, t, train, scratch[t], l);
        }
    } catch (...) {
        return 0;
    }
    return n > 0 ? StepLanes(data, l, n) : 0;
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
    for (const Crossed& x : l.crossed) {
        Follower& w = *l.wagons[x.lane];
        WagonCursor& c = w.Cursor;
        w._BranchKey = x.key;
        w.Reverse = x.reverse;
        w.Progress = x.progress;
        c.data = x.data;
        c.objectIsData = x.objectIsData;
        if (!x.objectIsData) c.object = x.object;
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
