#pragma once
// Base of every behaviour attached to a scene object. The engine calls the hooks in its frame
// order; the component's enabled flag and its object's active flag gate every one of them.
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace eng {

class SceneObject;
class Transform;
class Collider;
class FieldVisitor;

// Declares the name under which a component type is registered and written in scene files,
// and tells the engine which per-frame hooks the type overrides (it calls only those).
#define ENG_COMPONENT(Type)                                                                              \
public:                                                                                                  \
    static constexpr const char* kTypeName = #Type;                                                      \
    const char* TypeName() const override {                                                              \
        return kTypeName;                                                                                \
    }                                                                                                    \
    unsigned FrameHooks() const override {                                                               \
        using Base = void (::eng::Component::*)();                                                       \
        return (std::is_same_v<decltype(&Type::Start), Base> ? 0u : ::eng::Component::kStart) |          \
               (std::is_same_v<decltype(&Type::Update), Base> ? 0u : ::eng::Component::kUpdate) |        \
               (std::is_same_v<decltype(&Type::LateUpdate), Base> ? 0u : ::eng::Component::kLateUpdate); \
    }

class Component : public Object {
public:
    Component();
    ~Component() override;

    virtual const char* TypeName() const = 0;
    // The per-frame hooks the type overrides, as kStart | kUpdate | kLateUpdate; a component
    // costs the frame nothing for a hook it leaves alone. ENG_COMPONENT fills it in.
    enum FrameHook : unsigned { kStart = 1, kUpdate = 2, kLateUpdate = 4 };
    virtual unsigned FrameHooks() const { return kStart | kUpdate | kLateUpdate; }
    // Declares the editor-visible fields once; used for loading, saving and copying.
    virtual void Visit(FieldVisitor&) {}

    SceneObject* GetObject() const { return mObject; }
    Transform& GetTransform() const;
    template <class T>
    T* GetComponent() const;

    bool Enabled() const { return mEnabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Starts a routine on this component; its first step runs at once. Routines stop when the
    // component is destroyed or its object is deactivated.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // "TypeName.hook on 'object name'" for log lines.
    std::string Describe(const char* hook) const;

protected:
    // A component whose Update has nothing to do for a while (an effect that is not playing)
    // says so, and the engine passes it by without calling it until it says otherwise; it
    // keeps its place in the order of updates.
    void SetUpdateIdle(bool idle) { mUpdateIdle = idle; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

public:
    // Trigger callbacks are called by the physics pass.
    virtual void OnTriggerEnter(Collider*) {}
    virtual void OnTriggerExit(Collider*) {}

private:
    friend class Engine;
    friend class SceneObject;
    friend struct SceneLoaderAccess;
    SceneObject* mObject = nullptr;
    bool mEnabled = true;
    bool mAwoken = false;
    bool mStarted = false;
    bool mEnableCalled = false;  // OnEnable ran and OnDisable has not yet
    bool mUpdateIdle = false;
    bool mStartQueued = false;  // waits for the start pass to look at it
    uint64_t mStartTicket = 0;  // its place in the order of registration; 0: not registered
};

}  // namespace eng

#include "engine/core/SceneObject.h"

namespace eng {
template <class T>
T* Component::GetComponent() const {
    return mObject ? mObject->GetComponent<T>() : nullptr;
}
}  // namespace eng
