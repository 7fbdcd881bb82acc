#pragma once
// An object in a scene: name, tag, active flag, place in the hierarchy, transform and components.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace eng {

class Component;
struct Scene;

class SceneObject : public Object {
public:
    explicit SceneObject(std::string name);
    ~SceneObject() override;

    Transform& GetTransform() { return mTransform; }
    const Transform& GetTransform() const { return mTransform; }

    const std::string& Tag() const { return mTag; }
    void SetTag(std::string tag) { mTag = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return mTag == tag; }

    bool ActiveSelf() const { return mActiveSelf; }
    bool ActiveInHierarchy() const { return mChainActive && !mIsPrefabAsset; }
    // Runs OnEnable/OnDisable (and a first Awake) on every component whose effective state changes.
    void SetActive(bool active);

    SceneObject* Parent() const { return mParent; }
    // Keeps the world pose by default, like re-parenting in an editor does.
    void SetParent(SceneObject* parent, bool worldPositionStays = true);
    const std::vector<SceneObject*>& Children() const { return mChildren; }
    // Finds a descendant by a slash-separated path of names ("Panel/Button").
    SceneObject* FindChild(const std::string& path) const;
    SceneObject* Root();

    const std::vector<std::shared_ptr<Component>>& Components() const { return mComponents; }
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false);
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false);
    template <class T>
    T* GetComponentInParent();
    // Adds and wakes a component at once (Awake, then OnEnable when active), as code expects.
    template <class T>
    T* AddComponent();
    Component* AddComponent(std::shared_ptr<Component> component, bool wake = true);

    Scene* GetScene() const;
    // Keeps this object's root across single-mode scene loads.
    void MarkPersistent();
    bool IsPersistent() const;
    // Template objects loaded from prefab files: never woken, never updated.
    bool IsPrefabAsset() const { return mIsPrefabAsset; }
    const std::string& PrefabPath() const { return mPrefabPath; }
    // Changes whenever any object's active flag, parent or prefab mark changes, so that what
    // is worked out from the hierarchy can be kept until then.
    static uint64_t HierarchyRevision() { return sHierarchyRevision; }

private:
    friend class Engine;
    friend struct SceneLoaderAccess;
    void CollectSubtree(std::vector<SceneObject*>& out);
    // Every change of mComponents goes through here, so that kept look-ups are dropped.
    void ComponentsChanged() {
        mFound = {};
        ++sStructureRevision;
    }
    Component* FindFirst(const std::type_info& type, Component* (*cast)(Component*)) const;

    Transform mTransform;
    std::string mTag = "Untagged";
    bool mActiveSelf = true;
    SceneObject* mParent = nullptr;
    // ActiveInHierarchy is asked by every pass for every component, so each object keeps
    // whether it and every object above it are active, brought up to date below an object
    // whenever its active flag or its parent changes (RefreshChainActive).
    bool mChainActive = true;
    void RefreshChainActive();
    static inline uint64_t sHierarchyRevision = 1;
    static void HierarchyChanged() {
        ++sHierarchyRevision;
        ++sStructureRevision;
    }
    // Counts every change that can change which components the engine's objects have or show:
    // an object made or destroyed, a component added or taken away, an active flag, parent or
    // prefab mark changed. Engine::FindObjectsOfType keeps its answers while it stays.
    static inline uint64_t sStructureRevision = 1;
    static void ObjectsChanged() { ++sStructureRevision; }
    std::vector<SceneObject*> mChildren;
    std::vector<std::shared_ptr<Component>> mComponents;
    // The last answers of GetComponent, by type: the UI asks each rectangle's object for its
    // canvas and rectangle many times a frame, and a dynamic_cast that fails walks the whole
    // class tree. Cleared whenever a component comes or goes (the answer for a type can change
    // only then).
    struct Found {
        const std::type_info* type = nullptr;
        Component* component = nullptr;
    };
    mutable std::array<Found, 3> mFound{};
    mutable uint8_t mFoundNext = 0;
    Scene* mScene = nullptr;  // meaningful on roots
    bool mIsPrefabAsset = false;
    std::string mPrefabPath;
};

}  // namespace eng

#include "engine/core/Component.h"

namespace eng {

// Lets the scene loader set flags on objects that are not woken yet, without running hooks.
struct SceneLoaderAccess {
    static void SetActiveFlag(SceneObject* o, bool active) {
        o->mActiveSelf = active;
        o->RefreshChainActive();
        SceneObject::HierarchyChanged();
    }
    static void SetEnabledFlag(Component* c, bool enabled) { c->mEnabled = enabled; }
    static void SetPrefabPath(SceneObject* o, const std::string& path) { o->mPrefabPath = path; }
};

template <class T>
T* SceneObject::GetComponent() const {
    if constexpr (std::is_base_of_v<Component, T>) {
        return static_cast<T*>(FindFirst(typeid(T), [](Component* c) -> Component* { return dynamic_cast<T*>(c); }));
    } else {
        for (const auto& c : mComponents)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : mComponents)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) {
    auto all = GetComponentsInChildren<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) {
    std::vector<SceneObject*> objs;
    CollectSubtree(objs);
    std::vector<T*> out;
    for (SceneObject* o : objs) {
        if (!includeInactive && !o->ActiveInHierarchy()) continue;
        for (T* t : o->GetComponents<T>()) out.push_back(t);
    }
    return out;
}

template <class T>
T* SceneObject::GetComponentInParent() {
    for (SceneObject* o = this; o; o = o->Parent())
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
T* SceneObject::AddComponent() {
    return static_cast<T*>(AddComponent(std::make_shared<T>(), true));
}

}  // namespace eng
