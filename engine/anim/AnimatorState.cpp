/*
 * Reads and writes the state machine's records through a FieldVisitor, each record visiting its
 * own fields.
 */
#include "engine/anim/AnimatorState.h"

#include "engine/anim/StateBehaviourRegistry.h"
#include "engine/scene/FieldVisitor.h"

namespace eng {

void AnimatorTransition::Visit(FieldVisitor& v) {
    v.Field("to", to);
    v.Field("trigger", trigger);
    v.Field("bool", boolName);
    v.Field("value", value);
}

void StateBehaviourSlot::Visit(FieldVisitor& v) {
    v.Field("type", type);
    if (v.Loading()) {
        // The type has to be read first, as it decides which behaviour is created; the behaviour
        // then visits its own fields. When not loading, the existing behaviour is used.
        behaviour = StateBehaviourRegistry::Create(type);
        if (!behaviour) v.Reject("type", "unknown state behaviour '" + type + "'");
    }
    if (behaviour && v.BeginRecord("fields")) {
        behaviour->Visit(v);
        v.EndRecord();
    }
}

void AnimatorState::Visit(FieldVisitor& v) {
    v.Field("name", name);
    v.Field("length", length);
    v.Field("loop", loop);
    v.Field("next", next);
    v.Field("transitions", transitions);
    v.Field("behaviours", behaviours);
}

}  // namespace eng
