#pragma once
// A goal with the agents that seek it. Kept so that stored levels load; the track raises the
// agents' awake events at start but computes no paths.
#include <vector>

#include "engine/scene/FieldVisitor.h"
#include "game/track/Follower.h"

struct PathFindingGoal {
    Follower Goal;
    std::vector<Follower> Agents;
    int _Selection = 0;
    bool GoalFound = false;
    bool GoalReached = false;
    bool Show = false;

    void Visit(eng::FieldVisitor& v) {
        v.Field("Goal", Goal);
        v.Field("Agents", Agents);
        v.Field("_Selection", _Selection);
        v.Field("GoalFound", GoalFound);
        v.Field("GoalReached", GoalReached);
        v.Field("Show", Show);
    }
};
