#pragma once
// The records of an animator's state machine as a scene file gives them:
//
//   "states": [
//     {"name": "Idle", "loop": true},
//     {"name": "show", "length": 0.35, "next": "Idle"},
//     {"name": "countdown", "length": 5, "next": "Idle",
//      "transitions": [{"trigger": "skip", "to": "Idle"}],
//      "behaviours": [{"type": "CountdownWatcher", "fields": {"warnAt": 0.8}}]}],
//   "anyState": [{"trigger": "show", "to": "show"}, {"bool": "gold", "value": true, "to": "Gold"}]
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/StateMachineBehaviour.h"

namespace eng {

class FieldVisitor;

// Taken when its trigger is set (the trigger is used up) and its bool has the wanted value; a
// transition names a trigger, a bool or both.
struct AnimatorTransition {
    std::string to;
    std::string trigger;
    std::string boolName;
    bool value = true;
    void Visit(FieldVisitor& v);
};

struct StateBehaviourSlot {
    std::string type;
    std::shared_ptr<StateMachineBehaviour> behaviour;
    void Visit(FieldVisitor& v);
};

struct AnimatorState {
    std::string name;
    float length = 1;  // seconds
    bool loop = false;
    std::string next;  // taken once the state has played through (normalised time 1)
    std::vector<AnimatorTransition> transitions;
    std::vector<StateBehaviourSlot> behaviours;
    void Visit(FieldVisitor& v);
};

}  // namespace eng
