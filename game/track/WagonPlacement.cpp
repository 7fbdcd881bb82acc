#include "game/track/WagonPlacement.h"

#include <algorithm>
#include <vector>

#include "game/track/DistanceDataClass.h"
#include "game/track/FollowerClass.h"
#include "game/track/VeltraData.h"

namespace WagonPlacement {

namespace {

WagonCursor::State StateOf(const Follower& w) {
    return {w._BranchKey, w.Progress, w.Reverse};
}

// The wagon's kept branch serves when the placement is on it (all but a wagon that has just
// crossed a junction), and its last segment is where the search starts.
DistanceData PlacementFrom(const VeltraData& data, const Train& train, const Follower& w, const WagonCursor::State& s) {
    if (s.key != w._BranchKey)
        return DistanceDataClass::Placement(data, train.IsForward, w, s.key, s.progress, s.reverse);
    return DistanceDataClass::PlacementOn(data, train.IsForward, w, BranchOf(data, w), s.key, s.progress, s.reverse,
                                          w.DistanceData.Index);
}

void FlushWagon(const VeltraData& data, const Train& train, Follower& w) {
    WagonCursor& c = w.Cursor;
    if (c.objectPending) {
        c.objectPending = false;
        if (c.objectIsData) c.object = c.data;
        c.objectIsData = false;
        const DistanceData placed = PlacementFrom(data, train, w, c.object);
        FollowerClass::TransformFollower(w, placed);
        if (c.dataPending && c.data == c.object) {
            c.dataPending = false;
            w.DistanceData = placed;
        }
    }
    if (c.dataPending) {
        c.dataPending = false;
        // Keeps the index the steps have kept, which is the one this computes.
        w.DistanceData = PlacementFrom(data, train, w, c.data);
    }
}

bool Below(const eng::SceneObject* o, const std::vector<const eng::SceneObject*>& objects) {
    for (const eng::SceneObject* p = o->Parent(); p; p = p->Parent())
        if (std::binary_search(objects.begin(), objects.end(), p)) return true;
    return false;
}

}  // namespace

const Branch& BranchOf(const VeltraData& data, const Follower& w) {
    WagonCursor& c = w.Cursor;
    const uint64_t stamp = data.DictBranches.Stamp();
    if (c.branchStamp != stamp || c.branchKey != w._BranchKey) {
        c.branch = &data.DictBranches.At(w._BranchKey);
        c.branchKey = w._BranchKey;
        c.branchStamp = stamp;
        c.placeable = false;
    }
    return *c.branch;
}

// A branch a wagon cannot be placed on throws here, in the step that would place it, as placing
// it would.
const Branch& PlaceableBranchOf(const VeltraData& data, const Follower& w) {
    const Branch& b = BranchOf(data, w);
    if (!w.Cursor.placeable) {
        DistanceDataClass::CheckPlaceable(b, w._BranchKey);
        w.Cursor.placeable = true;
    }
    return b;
}

void Extract(const VeltraData& data, const Train& train, Follower& w, bool writeFollows) {
    if (!data.DeferPlacement) {
        DistanceDataClass::DataExtraction(data, train, w);
        return;
    }
    const Branch& b = PlaceableBranchOf(data, w);
    WagonCursor& c = w.Cursor;
    if (!writeFollows && c.objectPending && c.objectIsData) {
        // The object still waits for the placement noted before this one.
        c.object = c.data;
        c.objectIsData = false;
    }
    c.data = StateOf(w);
    w.Cursor.dataPending = true;
    if (&w == &train.Wagons[train.HeadIndex()])
        w.DistanceData.Index = DistanceDataClass::FindSegmentFrom(b.VertexDistance, w.Progress, w.DistanceData.Index);
}

void Write(Follower& w) {
    WagonCursor& c = w.Cursor;
    if (!c.dataPending) {
        // Nothing noted since the last flush: DistanceData is the placement to write.
        FollowerClass::TransformFollower(w);
        return;
    }
    c.objectPending = true;
    c.objectIsData = true;
}

void Flush(VeltraData& data) {
    for (Train& train : data.Trains)
        for (Follower& w : train.Wagons)
            if (w.Cursor.objectPending || w.Cursor.dataPending) FlushWagon(data, train, w);
}

bool CanDefer(const VeltraData& data) {
    // Asked every frame. Whether one object is below another changes only with the hierarchy,
    // so the answer for the same objects is kept until then.
    static std::vector<const eng::SceneObject*> objects, known, sorted;  // in wagon order; sorted
    static uint64_t knownAt = 0;                                         // hierarchy revision; 0: none
    static bool answer = false;
    objects.clear();
    for (const Train& train : data.Trains)
        for (const Follower& w : train.Wagons) {
            if (w.Rot && w.LookAtGO) return false;
            if (const eng::SceneObject* o = w.FollowerGO.Get()) objects.push_back(o);
        }
    if (knownAt == eng::SceneObject::HierarchyRevision() && objects == known) return answer;
    known.swap(objects);
    knownAt = eng::SceneObject::HierarchyRevision();
    sorted = known;
    std::sort(sorted.begin(), sorted.end());
    answer = std::none_of(sorted.begin(), sorted.end(), [&](const eng::SceneObject* o) { return Below(o, sorted); });
    return answer;
}

void Deferred(VeltraData& data, const std::function<void()>& steps) {
    data.DeferPlacement = CanDefer(data);
    try {
        steps();
    } catch (...) {
        data.DeferPlacement = false;
        // What the steps got done stays placed; a fault in placing it is the one already thrown.
        try {
            Flush(data);
        } catch (...) {
        }
        throw;
    }
    data.DeferPlacement = false;
    Flush(data);
}

}  // namespace WagonPlacement
