#pragma once
// A state machine of named, timed states driven by triggers and bools, with state behaviours
// and the built-in procedural motions of ProceduralClip. Animators advance once a frame after
// Update and routines (with the tweens), so a trigger set in Update shows in the same frame.
//
// Without states in the scene file an animator has a small machine of its own: "Idle", and
// "show", "showTR" and "win" (0.35, 0.35 and 0.5 s), each entered from any state by the trigger
// of the same name and leading back to "Idle" when done.
//
// A trigger stays set until a transition uses it or ResetTrigger clears it. Each frame the
// current state is shown first, then at most one transition is taken: from "anyState" first,
// then the state's own, then its "next" once it has played through; a state entered shows its
// start in that same frame. A transition whose only condition is a bool never re-enters the
// state it is in. Disabling the animator (or
// deactivating its object) leaves the current state; it starts again from the default state.
#include <glm/glm.hpp>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/AnimatorState.h"
#include "engine/anim/ProceduralClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace eng {

class Animator : public Component {
    ENG_COMPONENT(Animator)
public:
    std::string defaultState;  // empty: the first state
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyState;
    // "showTR" starts this far towards the top-right (reference pixels for UI).
    glm::vec3 showTROffset{270, 480, 0};
    float winHopHeight = 0.5f;
    // The object the built-in motions move; empty: the animator's own object. A panel pops its
    // card this way while a full-screen backdrop beside the card stays still.
    Ref<SceneObject> motionTarget;

    void SetTrigger(const std::string& name) { mTriggers.insert(name); }
    void ResetTrigger(const std::string& name) { mTriggers.erase(name); }
    bool IsTriggerSet(const std::string& name) const { return mTriggers.count(name) > 0; }
    void SetBool(const std::string& name, bool value) { mBools[name] = value; }
    bool GetBool(const std::string& name) const;

    // Leaves the current state and enters `state` now. An unknown name is logged.
    void Play(const std::string& state);
    // Empty before the first frame after the animator was enabled.
    const std::string& CurrentStateName() const;
    AnimatorStateInfo GetCurrentStateInfo() const;

    template <class T>
    T* GetBehaviour() const {
        for (const AnimatorState& s : Machine())
            for (const StateBehaviourSlot& slot : s.behaviours)
                if (auto* b = dynamic_cast<T*>(slot.behaviour.get())) return b;
        return nullptr;
    }

    // One frame of the machine; called by AnimatorSystem.
    void Step(float deltaTime);
    // A held animator stays in its state at the time it had (neither time nor transitions move
    // it) until it is let go; unlike disabling it, which leaves the state.
    void SetHeld(bool held) { mHeld = held; }
    bool Held() const { return mHeld; }

    void Visit(FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    const std::vector<AnimatorState>& Machine() const;
    Transform& MotionTransform();
    const std::vector<AnimatorTransition>& AnyState() const;
    int Find(const std::string& name) const;
    int DefaultIndex() const;
    float Normalized() const;
    int NextState();
    void Enter(int index);
    // False when a behaviour's exit callback has already moved the machine on.
    bool Exit();
    // Tells the behaviours and moves the clip; false when a behaviour changed the state.
    bool ShowCurrent();
    // Moves the clip to `normalized` play-throughs of state `s`.
    void ShowAt(const AnimatorState& s, float normalized);
    void Validate(FieldVisitor& v) const;

    std::set<std::string> mTriggers;
    std::map<std::string, bool> mBools;
    int mCurrent = -1;
    double mTime = 0;
    long mChanges = 0;  // counts entries and exits, to notice changes made from behaviours
    bool mHeld = false;
    ProceduralClip mClip;
};

}  // namespace eng
