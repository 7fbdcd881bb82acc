/*
 * Runs a small state machine that moves a transform through the clip named after the current
 * state. Each Step advances the state's time, runs its update hooks, shows the pose, then looks
 * for a transition and follows it through Exit and Enter. The current index is -1 while no state
 * is active. Behaviour hooks may call back into Play, so every entry and exit raises a change
 * count; code that has run hooks compares it and gives way if they switched states. An animator
 * without states of its own uses a built-in table.
 */
#include "engine/anim/Animator.h"

#include <cmath>
#include <set>

#include "engine/anim/AnimatorSystem.h"
#include "engine/base/Guard.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/scene/FieldVisitor.h"

namespace eng {

namespace {

// A tolerance in play-throughs, not seconds.
constexpr double kEpsilon = 1e-6;

std::vector<AnimatorState> BuiltInStates() {
    auto state = [](const char* name, float length, bool loop, const char* next) {
        AnimatorState s;
        s.name = name;
        s.length = length;
        s.loop = loop;
        s.next = next;
        return s;
    };
    return {state("Idle", 1, true, ""), state("show", 0.35f, false, "Idle"), state("showTR", 0.35f, false, "Idle"),
            state("win", 0.5f, false, "Idle")};
}

// Each trigger shares its target's name. Setting "win" while "win" is playing starts it again,
// since NextState lets a triggered transition lead back to the current state.
std::vector<AnimatorTransition> BuiltInAnyState() {
    std::vector<AnimatorTransition> out;
    for (const char* name : {"show", "showTR", "win"}) {
        AnimatorTransition t;
        t.to = name;
        t.trigger = name;
        out.push_back(t);
    }
    return out;
}

// Where a state behaviour's hook runs, for the log should it fail. Built only then: the update
// hook runs every frame. The type is taken before the hook runs, which may change the states.
auto StateHookWhere(const StateBehaviourSlot& slot, const SceneObject* object, const char* hook) {
    return [type = slot.behaviour->TypeName(), object, hook] {
        return std::string(type) + hook + " on '" + object->Name() + "'";
    };
}

}  // namespace

// The current state is kept as an index into this table. AnyState picks its list by the same test,
// so built-in transitions are never mixed with custom states.
const std::vector<AnimatorState>& Animator::Machine() const {
    static const std::vector<AnimatorState> builtIn = BuiltInStates();
    return states.empty() ? builtIn : states;
}

const std::vector<AnimatorTransition>& Animator::AnyState() const {
    static const std::vector<AnimatorTransition> builtIn = BuiltInAnyState();
    return states.empty() ? builtIn : anyState;
}

// A bool that was never set reads as false, so a transition waiting for false can hold from the
// start.
bool Animator::GetBool(const std::string& name) const {
    auto it = mBools.find(name);
    return it != mBools.end() && it->second;
}

int Animator::Find(const std::string& name) const {
    const auto& machine = Machine();
    for (size_t i = 0; i < machine.size(); ++i)
        if (machine[i].name == name) return static_cast<int>(i);
    return -1;
}

// An empty or unknown default falls back to the first state.
int Animator::DefaultIndex() const {
    const int i = defaultState.empty() ? -1 : Find(defaultState);
    return i >= 0 ? i : 0;
}

const std::string& Animator::CurrentStateName() const {
    static const std::string none;
    return mCurrent >= 0 ? Machine()[mCurrent].name : none;
}

// Needs a current state. The result counts play-throughs and is not clamped: 1.5 s into a 0.5 s
// state gives 3. A state of no length counts as finished at once.
float Animator::Normalized() const {
    const float length = Machine()[mCurrent].length;
    if (length <= 0) return 1;
    const double n = mTime / length;
    // Whole play-throughs made of whole frames read as exact despite rounding.
    const double whole = std::round(n);
    // 0.9999995 becomes 1, so a looping clip wraps to its start instead of showing its last
    // instant.
    return static_cast<float>(std::abs(n - whole) < kEpsilon ? whole : n);
}

AnimatorStateInfo Animator::GetCurrentStateInfo() const {
    if (mCurrent < 0) return {};
    const AnimatorState& s = Machine()[mCurrent];
    return AnimatorStateInfo{s.name, s.length, Normalized(), s.loop};
}

// An unknown name leaves the current state running. Naming the current state restarts it.
void Animator::Play(const std::string& state) {
    const int i = Find(state);
    if (i < 0) {
        Log::Error(LogCategory::Anim, Describe("Play") + ": no state '" + state + "'");
        return;
    }
    // False means an exit hook has already switched states; its choice stands and this request is
    // dropped.
    if (mCurrent >= 0 && !Exit()) return;
    Enter(i);
}

void Animator::Enter(int index) {
    ++mChanges;
    mCurrent = index;
    mTime = 0;
    const AnimatorState& s = Machine()[index];
    mClip.Begin(MotionTransform(), s.name);
    const AnimatorStateInfo info = GetCurrentStateInfo();
    const long change = mChanges;
    for (const StateBehaviourSlot& slot : s.behaviours) {
        Guard::Run(StateHookWhere(slot, GetObject(), ".OnStateEnter"),
                   [&] { slot.behaviour->OnStateEnter(*this, info); });
        // The hook moved on, so the remaining behaviours belong to a state that has already been
        // left.
        if (mChanges != change) return;
    }
}

Transform& Animator::MotionTransform() {
    SceneObject* target = motionTarget.Get();
    return target ? target->GetTransform() : GetTransform();
}

bool Animator::Exit() {
    if (mCurrent < 0) return false;
    const long change = ++mChanges;
    const AnimatorState& s = Machine()[mCurrent];
    const AnimatorStateInfo info = GetCurrentStateInfo();
    // Cleared before the hooks run, so that a hook calling Play enters its state directly instead
    // of exiting this one a second time. The info is taken earlier because it would be empty from
    // here on.
    mCurrent = -1;
    mClip.End(MotionTransform());
    for (const StateBehaviourSlot& slot : s.behaviours)
        Guard::Run(StateHookWhere(slot, GetObject(), ".OnStateExit"),
                   [&] { slot.behaviour->OnStateExit(*this, info); });
    // Every exit hook runs even if one of them switches states; the result then tells the caller
    // not to enter its own target.
    return mChanges == change;
}

// Returns false when an update hook switched states, in which case the old state's pose is not
// shown.
bool Animator::ShowCurrent() {
    const AnimatorState& s = Machine()[mCurrent];
    // Most states have no behaviours: they need only the time, not the state's description
    // (which copies its name every frame).
    if (s.behaviours.empty()) {
        ShowAt(s, Normalized());
        return true;
    }
    const AnimatorStateInfo info = GetCurrentStateInfo();
    const long change = mChanges;
    for (const StateBehaviourSlot& slot : s.behaviours) {
        Guard::Run(StateHookWhere(slot, GetObject(), ".OnStateUpdate"),
                   [&] { slot.behaviour->OnStateUpdate(*this, info); });
        if (mChanges != change || mCurrent < 0) return false;
    }
    ShowAt(s, info.normalizedTime);
    return true;
}

void Animator::ShowAt(const AnimatorState& s, float n) {
    // A looping state keeps only the fraction, 2.25 becoming 0.25; others pass on values above 1
    // as they are.
    mClip.Show(MotionTransform(), s.loop ? n - std::floor(n) : n, ClipSettings{showTROffset, winHopHeight});
}

// Transitions from any state come first, then the state's own, then its "next" once it has played
// through. Within a list the first match wins; -1 means stay.
int Animator::NextState() {
    auto conditionsHold = [&](const AnimatorTransition& t) {
        if (!t.trigger.empty() && !IsTriggerSet(t.trigger)) return false;
        if (!t.boolName.empty() && GetBool(t.boolName) != t.value) return false;
        // A transition with neither trigger nor bool never holds.
        return !t.trigger.empty() || !t.boolName.empty();
    };
    auto take = [&](const std::vector<AnimatorTransition>& list) {
        for (const AnimatorTransition& t : list) {
            if (!conditionsHold(t)) continue;
            const int target = Find(t.to);
            // A bool may stay true for many frames and would restart the current state in each of
            // them. A trigger is used up when taken, so it may lead back to the same state.
            if (target < 0 || (target == mCurrent && t.trigger.empty())) continue;
            if (!t.trigger.empty()) ResetTrigger(t.trigger);
            return target;
        }
        return -1;
    };
    int target = take(AnyState());
    if (target < 0) target = take(Machine()[mCurrent].transitions);
    if (target < 0) {
        const AnimatorState& s = Machine()[mCurrent];
        if (!s.next.empty() && Normalized() >= 1 - kEpsilon) target = Find(s.next);
    }
    return target;
}

// Takes at most one transition per call. Time beyond a state's end is not carried over: the next
// state starts at 0. Enabled and current state are checked again after hooks, which can change
// both.
void Animator::Step(float deltaTime) {
    if (Machine().empty()) return;
    if (mCurrent < 0)
        Enter(DefaultIndex());
    else
        mTime += deltaTime;
    if (mCurrent < 0 || !IsActiveAndEnabled() || !ShowCurrent()) return;
    const int next = NextState();
    if (next < 0 || !Exit() || !IsActiveAndEnabled()) return;
    Enter(next);
    // The new state shows its start at once, so a pop-in never flashes its full size first.
    if (mCurrent >= 0 && IsActiveAndEnabled()) ShowCurrent();
}

void Animator::OnEnable() {
    Engine::Current().GetSystem<AnimatorSystem>().Add(this);
}

void Animator::OnDisable() {
    // Leaves no current state, so the first Step after enabling again enters the default state.
    Exit();
    if (auto* engine = Engine::CurrentOrNull())
        if (auto* system = engine->FindSystem<AnimatorSystem>()) system->Remove(this);
}

void Animator::Visit(FieldVisitor& v) {
    v.Field("defaultState", defaultState);
    v.Field("states", states);
    v.Field("anyState", anyState);
    v.Field("showTROffset", showTROffset);
    v.Field("winHopHeight", winHopHeight);
    v.Field("motionTarget", motionTarget);
    // Runs after all fields are read, because the checks compare them with one another.
    if (v.Loading()) Validate(v);
}

void Animator::Validate(FieldVisitor& v) const {
    std::set<std::string> names;
    for (const AnimatorState& s : states) {
        if (s.name.empty()) v.Reject("states", "every state needs a name");
        // Find returns the first match, so a second state of the same name could never be reached.
        if (!names.insert(s.name).second) v.Reject("states", "the state name '" + s.name + "' is used twice");
        if (s.length < 0) v.Reject("states", "state '" + s.name + "' has a negative length");
    }
    auto known = [&](const std::string& name) { return names.count(name) > 0; };
    auto checkTransitions = [&](const char* field, const std::string& from,
                                const std::vector<AnimatorTransition>& list) {
        for (const AnimatorTransition& t : list) {
            if (!known(t.to)) v.Reject(field, from + "transition to unknown state '" + t.to + "'");
            if (t.trigger.empty() && t.boolName.empty())
                v.Reject(field, from + "transition to '" + t.to + "' needs a \"trigger\" or a \"bool\"");
        }
    };
    for (const AnimatorState& s : states) {
        if (!s.next.empty() && !known(s.next))
            v.Reject("states", "state '" + s.name + "': \"next\" names unknown state '" + s.next + "'");
        checkTransitions("states", "state '" + s.name + "': ", s.transitions);
    }
    checkTransitions("anyState", "", anyState);
    if (!defaultState.empty() && !known(defaultState))
        v.Reject("defaultState", "no state named '" + defaultState + "'");
    // AnyState ignores this list when there are no custom states, so its transitions would have no
    // effect.
    if (states.empty() && !anyState.empty()) v.Reject("anyState", "transitions need \"states\" to go to");
}

}  // namespace eng
