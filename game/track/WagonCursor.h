#pragma once
// What train movement keeps for one wagon between the steps of a frame; never stored. The
// wagon's branch record, kept while its key and the branch map hold, so that a step does not
// look the branch up again; and the placements the steps have computed in effect but not yet
// applied (see WagonPlacement).
#include <cstdint>

struct Branch;

struct WagonCursor {
    // What a placement is computed from.
    struct State {
        int key = 0;
        float progress = 0;
        bool reverse = false;
        bool operator==(const State&) const = default;
    };

    const Branch* branch = nullptr;
    int branchKey = 0;
    uint64_t branchStamp = 0;  // BranchDictionary::Stamp() when `branch` was found; 0: none yet
    bool placeable = false;    // `branch` has been checked to have vertices to place on

    bool objectPending = false;  // the object still has to be placed from `object`
    // ... or from `data`, when no note came after the write (the usual case: copying would
    // read back what the step has only just stored, which stalls the processor).
    bool objectIsData = false;
    bool dataPending = false;  // DistanceData still has to be computed from `data`
    State object, data;
};
