#pragma once
// One step of a path-finding follower's route. Kept so that stored levels load; the game does
// not use path finding.
#include "engine/scene/FieldVisitor.h"
#include "game/track/Node.h"

struct PathFindingPathPoint {
    Node Curr;
    int BranchIndex = 0;

    void Visit(eng::FieldVisitor& v) {
        v.Field("Curr", Curr);
        v.Field("BranchIndex", BranchIndex);
    }
};
