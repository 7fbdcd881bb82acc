/*
 * Keeps a tree of objects consistent while flags, parents and components change, and answers
 * look-ups over it. Parent and child links are raw pointers kept in step on both sides, and the
 * mScene of the root decides the scene of its whole tree. Changes of activity or components are
 * recorded on the object first and then passed to the current engine, if there is one.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <sstream>

#include "engine/core/Engine.h"

namespace eng {

SceneObject::SceneObject(std::string name) : mTransform(this) {
    mName = std::move(name);
}
SceneObject::~SceneObject() = default;

bool SceneObject::ActiveInHierarchy() const {
    if (mActiveKnownAt == sHierarchyRevision) return mActiveInHierarchy;
    bool active = !mIsPrefabAsset;
    for (const SceneObject* o = this; o && active; o = o->mParent)
        if (!o->mActiveSelf) active = false;
    mActiveKnownAt = sHierarchyRevision;
    return mActiveInHierarchy = active;
}

void SceneObject::CollectSubtree(std::vector<SceneObject*>& out) {
    out.push_back(this);
    for (SceneObject* c : mChildren) c->CollectSubtree(out);
}

void SceneObject::SetActive(bool active) {
    if (mActiveSelf == active) return;
    std::vector<SceneObject*> subtree;
    CollectSubtree(subtree);
    std::vector<std::pair<SceneObject*, bool>> before;
    before.reserve(subtree.size());
    // Old states are read before the flag changes, since ActiveChanged is handed them to compare
    // with the new ones.
    for (SceneObject* o : subtree) before.emplace_back(o, o->ActiveInHierarchy());
    mActiveSelf = active;
    HierarchyChanged();
    if (auto* e = Engine::CurrentOrNull()) e->ActiveChanged(this, before);
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    if (parent == mParent) return;
    for (SceneObject* p = parent; p; p = p->mParent)
        if (p == this) return;  // would make a cycle
    // The world pose is read while the old parent still applies; after relinking, the same local
    // values would give another pose.
    const glm::vec3 pos = mTransform.Position();
    const glm::quat rot = mTransform.Rotation();
    const glm::vec3 scale = mTransform.LossyScale();
    if (mParent) {
        mParent->mTransform.TouchStructure();  // its subtree loses this one
        std::erase(mParent->mChildren, this);
    }
    mTransform.LeavingParent();
    mParent = parent;
    mTransform.JoinedParent();
    HierarchyChanged();
    mTransform.TouchStructure();  // its world values now come through another chain
    if (parent) {
        parent->mChildren.push_back(this);
        mScene = nullptr;
    } else if (!mScene) {
        auto* e = Engine::CurrentOrNull();
        // A detached child becomes a root in the active scene, whichever scene its former root was
        // in.
        mScene = e ? e->ActiveScene() : nullptr;
    }
    if (worldPositionStays) {
        mTransform.SetPosition(pos);
        mTransform.SetRotation(rot);
        const glm::vec3 ps = parent ? parent->GetTransform().LossyScale() : glm::vec3(1);
        // World scale 2 under a parent of world scale 4 gives local scale 0.5.
        mTransform.SetLocalScale(scale / ps);
    }
}

// Follows the first child of each name and never backtracks: with two children called Panel,
// "Panel/Button" searches only the first. An empty path returns this object.
SceneObject* SceneObject::FindChild(const std::string& path) const {
    std::stringstream ss(path);
    std::string part;
    const SceneObject* cur = this;
    while (std::getline(ss, part, '/')) {
        const SceneObject* next = nullptr;
        for (SceneObject* c : cur->mChildren)
            if (c->Name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<SceneObject*>(cur);
}

SceneObject* SceneObject::Root() {
    SceneObject* o = this;
    while (o->mParent) o = o->mParent;
    return o;
}

Component* SceneObject::FindFirst(const std::type_info& type, Component* (*cast)(Component*)) const {
    for (const Found& f : mFound)
        if (f.type == &type) return f.component;
    Component* found = nullptr;
    for (const auto& c : mComponents)
        if ((found = cast(c.get()))) break;
    // A miss is kept too, as a null component, so asking again for an absent type needs no scan.
    // Slots are overwritten in the order 0, 1, 2, 0, so a fourth type replaces the oldest.
    mFound[mFoundNext] = Found{&type, found};
    mFoundNext = static_cast<uint8_t>((mFoundNext + 1) % mFound.size());
    return found;
}

Component* SceneObject::AddComponent(std::shared_ptr<Component> component, bool wake) {
    Component* raw = component.get();
    // Set before Register and Wake, so that whatever they run can already reach the object.
    raw->mObject = this;
    mComponents.push_back(std::move(component));
    ComponentsChanged();
    mTransform.TouchStructure();  // caches of its subtree (the UI's) may list components
    if (auto* e = Engine::CurrentOrNull()) {
        e->Register(raw);
        if (wake) e->Wake(raw);
    }
    return raw;
}

Scene* SceneObject::GetScene() const {
    const SceneObject* o = this;
    while (o->mParent) o = o->mParent;
    return o->mScene;
}

// Moves the root, because GetScene reads the scene there, so the whole tree goes along. Does
// nothing on a prefab asset or without an engine.
void SceneObject::MarkPersistent() {
    auto* e = Engine::CurrentOrNull();
    if (e && !mIsPrefabAsset) Root()->mScene = e->PersistentScene();
}

bool SceneObject::IsPersistent() const {
    auto* e = Engine::CurrentOrNull();
    return e && GetScene() == e->PersistentScene();
}

}  // namespace eng
