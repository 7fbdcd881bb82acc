/*
 * Derives world matrices, rotations, positions and scales by walking parent pointers, and keeps
 * the costly results until something on the chain changes. Each effective write to a local value
 * ends in Touch, which stamps the transform with the next tick of the shared clock; a reader
 * compares the tick at which it stored a result with the stamps from itself up to the root. A
 * child's cached values are therefore not cleared when a parent moves: its own walk finds the
 * newer stamp. Listeners are called at once instead, guided by per-transform counts that skip
 * branches where nobody listens.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"
#include "engine/math/Euler.h"

namespace eng {

void Transform::Touch() {
    mChanged = mSubtreeChanged = ++sClock;
    // Ancestors get only the subtree stamp: their own world values do not depend on what hangs
    // below them.
    for (Transform* p = Parent(); p; p = p->Parent()) p->mSubtreeChanged = sClock;
    if (mListenedBelow) NotifyDown();
}

void Transform::NotifyDown() const {
    // Runs over the live list, so a listener must not call Listen or Unlisten on this transform
    // from inside TransformChanged.
    for (const auto& [listener, tag] : mListeners) listener->TransformChanged(tag);
    for (const SceneObject* child : mOwner->Children()) {
        const Transform& t = child->GetTransform();
        if (t.mListenedBelow) t.NotifyDown();
    }
}

void Transform::Listen(TransformListener* listener, uint32_t tag) {
    mListeners.emplace_back(listener, tag);
    for (Transform* t = this; t; t = t->Parent()) ++t->mListenedBelow;
}

void Transform::Unlisten(TransformListener* listener, uint32_t tag) {
    // A pair registered twice is held twice, and each call removes one. An unknown pair must
    // return before the counts drop, or the unsigned counters would wrap.
    auto it = std::find(mListeners.begin(), mListeners.end(), std::pair(listener, tag));
    if (it == mListeners.end()) return;
    mListeners.erase(it);
    for (Transform* t = this; t; t = t->Parent()) --t->mListenedBelow;
}

void Transform::LeavingParent() {
    // Takes the whole subtree's count off the old ancestors, so it has to run while mParent still
    // points at the old parent.
    for (Transform* p = Parent(); p; p = p->Parent()) p->mListenedBelow -= mListenedBelow;
    mParent = nullptr;
}

void Transform::JoinedParent() {
    // Reads the new parent from the owner, which must already have been moved by now.
    SceneObject* p = mOwner ? mOwner->Parent() : nullptr;
    mParent = p ? &p->GetTransform() : nullptr;
    for (Transform* t = Parent(); t; t = t->Parent()) t->mListenedBelow += mListenedBelow;
}

void Transform::TouchStructure() {
    Touch();
    for (Transform* t = this; t; t = t->Parent()) t->mStructureChanged = sClock;
}

bool Transform::ChangedSince(uint64_t clock) const {
    // The comparison is strict: a value stored at tick 7 stays valid beside a stamp of 7, because
    // that change came before the value was worked out.
    for (const Transform* t = this; t; t = t->Parent())
        if (t->mChanged > clock) return true;
    return false;
}

glm::vec3 Transform::LocalEulerAngles() const {
    return QuatToEuler(mLocalRotation);
}
void Transform::SetLocalEulerAngles(const glm::vec3& d) {
    SetLocalRotation(EulerToQuat(d));
}

glm::mat4 Transform::LocalMatrix() const {
    // A point is scaled first, then rotated, then moved. With scale 2, a quarter turn about z and
    // position (5, 0, 0), the point (1, 0, 0) goes through (2, 0, 0) and (0, 2, 0) to (5, 2, 0).
    glm::mat4 m = glm::translate(glm::mat4(1), mLocalPosition);
    m *= glm::mat4_cast(mLocalRotation);
    return glm::scale(m, mLocalScale);
}

glm::mat4 Transform::LocalToWorld() const {
    if (mWorldAt == 0 || ChangedSince(mWorldAt)) {
        const Transform* p = Parent();
        mWorld = p ? p->LocalToWorld() * LocalMatrix() : LocalMatrix();
        // Stamped with the current clock rather than mChanged, so that the one number covers
        // changes anywhere on the chain.
        mWorldAt = sClock;
    }
    return mWorld;
}

glm::mat4 Transform::WorldToLocal() const {
    if (mWorldInverseAt == 0 || ChangedSince(mWorldInverseAt)) {
        // Needs every scale on the chain to be free of zeros, since a flattened matrix has no
        // inverse.
        mWorldInverse = glm::inverse(LocalToWorld());
        mWorldInverseAt = sClock;
    }
    return mWorldInverse;
}

glm::vec3 Transform::Position() const {
    const Transform* p = Parent();
    // Goes through the parent's matrix, which stays valid when only this transform moves.
    return p ? p->TransformPoint(mLocalPosition) : mLocalPosition;
}

void Transform::SetPosition(const glm::vec3& pos) {
    const Transform* p = Parent();
    SetLocalPosition(p ? p->InverseTransformPoint(pos) : pos);
}

glm::quat Transform::Rotation() const {
    const Transform* p = Parent();
    if (!p) return mLocalRotation;
    if (mRotationAt == 0 || ChangedSince(mRotationAt)) {
        mRotation = p->Rotation() * mLocalRotation;
        mRotationAt = sClock;
    }
    return mRotation;
}

void Transform::SetRotation(const glm::quat& r) {
    const Transform* p = Parent();
    // World rotation is parent * local, so the parent's inverse goes on the left.
    SetLocalRotation(p ? glm::inverse(p->Rotation()) * r : r);
}

void Transform::SetPositionAndRotation(const glm::vec3& pos, const glm::quat& r) {
    const Transform* p = Parent();
    // Both local values depend only on the parent, so neither write can disturb the other, and
    // listeners hear of one change.
    const glm::vec3 local = p ? p->InverseTransformPoint(pos) : pos;
    const glm::quat localRotation = p ? glm::inverse(p->Rotation()) * r : r;
    const bool moved = !SameBits(local, mLocalPosition), turned = !SameBits(localRotation, mLocalRotation);
    if (!moved && !turned) return;
    mLocalPosition = local;
    mLocalRotation = localRotation;
    Touch();
}

glm::vec3 Transform::EulerAngles() const {
    return QuatToEuler(Rotation());
}
void Transform::SetEulerAngles(const glm::vec3& d) {
    SetRotation(EulerToQuat(d));
}

glm::vec3 Transform::LossyScale() const {
    const Transform* p = Parent();
    // Multiplies component by component and ignores rotation. Under a parent scaled (2, 1, 1), an
    // unscaled child turned a quarter about z still reports (2, 1, 1), though its own y axis is
    // the stretched one.
    return p ? p->LossyScale() * mLocalScale : mLocalScale;
}

Transform::World Transform::WorldValues() const {
    // This transform first, its root last; a chain deeper than any scene of ours takes the
    // three walks instead.
    constexpr int kMaxDepth = 32;
    const Transform* chain[kMaxDepth];
    int n = 0;
    for (const Transform* t = this; t; t = t->Parent()) {
        if (n == kMaxDepth) return {LocalToWorld(), Rotation(), LossyScale()};
        chain[n++] = t;
    }
    // The latest change at or above each level: a value kept at clock c is still valid while it
    // is not later than c (ChangedSince).
    uint64_t latest[kMaxDepth];
    latest[n - 1] = chain[n - 1]->mChanged;
    // Stamps 6, 4, 3 from here to the root stay 6, 4, 3, so a parent matrix kept at tick 5 is
    // reused and only this one is rebuilt. A root stamp of 9 would make all three 9.
    for (int i = n - 2; i >= 0; --i) latest[i] = std::max(latest[i + 1], chain[i]->mChanged);

    // As LocalToWorld asks: from this transform up to the first level whose kept matrix is
    // valid, then each one below it worked out from its parent's.
    int valid = 0;
    while (valid < n && (chain[valid]->mWorldAt == 0 || latest[valid] > chain[valid]->mWorldAt)) ++valid;
    for (int i = valid - 1; i >= 0; --i) {
        const Transform& t = *chain[i];
        t.mWorld = i + 1 < n ? chain[i + 1]->mWorld * t.LocalMatrix() : t.LocalMatrix();
        t.mWorldAt = sClock;
    }

    // As Rotation asks; the root's is its local rotation and is not kept.
    const int root = n - 1;
    // Searched again because matrices and rotations are refreshed by different calls and can be of
    // different age.
    valid = 0;
    while (valid < root && (chain[valid]->mRotationAt == 0 || latest[valid] > chain[valid]->mRotationAt)) ++valid;
    for (int i = valid - 1; i >= 0; --i) {
        const Transform& t = *chain[i];
        // The root's mRotation is never filled in, so its local rotation has to be read here.
        const glm::quat& above = i + 1 == root ? chain[root]->mLocalRotation : chain[i + 1]->mRotation;
        t.mRotation = above * t.mLocalRotation;
        t.mRotationAt = sClock;
    }

    // Multiplies from the root down, as LossyScale's recursion does, to give the same rounding.
    glm::vec3 scale = chain[root]->mLocalScale;
    for (int i = root - 1; i >= 0; --i) scale = scale * chain[i]->mLocalScale;
    return {mWorld, root == 0 ? mLocalRotation : mRotation, scale};
}

glm::vec3 Transform::TransformPoint(const glm::vec3& pt) const {
    return glm::vec3(LocalToWorld() * glm::vec4(pt, 1));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& pt) const {
    return glm::vec3(WorldToLocal() * glm::vec4(pt, 1));
}

}  // namespace eng
