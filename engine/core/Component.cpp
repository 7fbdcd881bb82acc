/*
 * Forwards a component's requests to its object and to the running engine, which starts and stops
 * its routines and is told of enabled changes.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"

namespace eng {

Component::Component() = default;
Component::~Component() = default;

// Needs an attached object; mObject is not tested here.
Transform& Component::GetTransform() const {
    return mObject->GetTransform();
}

void Component::SetEnabled(bool enabled) {
    if (mEnabled == enabled) return;
    mEnabled = enabled;
    // The flag is already changed when the engine is told; with no engine or object it is just
    // stored.
    if (auto* e = Engine::CurrentOrNull(); e && mObject) e->ComponentEnabledChanged(this);
}

bool Component::IsActiveAndEnabled() const {
    return mEnabled && mObject && mObject->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return Engine::Current().StartRoutine(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    Engine::Current().StopRoutine(handle);
}

void Component::StopAllRoutines() {
    Engine::Current().StopRoutinesOf(this);
}

std::string Component::Describe(const char* hook) const {
    return std::string(TypeName()) + "." + hook + " on '" + (mObject ? mObject->Name() : std::string("?")) + "'";
}

}  // namespace eng
