#pragma once
// Base of every behaviour attached to a scene object. The engine calls the hooks in its frame
// order; the component's enabled flag and its object's active flag gate every one of them.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace eng {

class SceneObject;
class Transform;
class Collider;
class FieldVisitor;

// Declares the name under which a component type is registered and written in scene files.
#define ENG_COMPONENT(Type)                         \
public:                                             \
    static constexpr const char* kTypeName = #Type; \
    const char* TypeName() const override {         \
        return kTypeName;                           \
    }

class Component : public Object {
public:
    Component();
    ~Component() override;

    virtual const char* TypeName() const = 0;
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
};

}  // namespace eng

#include "engine/core/SceneObject.h"

namespace eng {
template <class T>
T* Component::GetComponent() const {
    return mObject ? mObject->GetComponent<T>() : nullptr;
}
}  // namespace eng
