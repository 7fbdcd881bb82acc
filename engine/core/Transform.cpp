#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"
#include "engine/math/Euler.h"

namespace eng {

Transform* Transform::Parent() const {
    SceneObject* p = mOwner ? mOwner->Parent() : nullptr;
    return p ? &p->GetTransform() : nullptr;
}

void Transform::Touch() {
    mChanged = mSubtreeChanged = ++sClock;
    for (Transform* p = Parent(); p; p = p->Parent()) p->mSubtreeChanged = sClock;
    if (mListenedBelow) NotifyDown();
}

void Transform::NotifyDown() const {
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
    auto it = std::find(mListeners.begin(), mListeners.end(), std::pair(listener, tag));
    if (it == mListeners.end()) return;
    mListeners.erase(it);
    for (Transform* t = this; t; t = t->Parent()) --t->mListenedBelow;
}

void Transform::LeavingParent() {
    for (Transform* p = Parent(); p; p = p->Parent()) p->mListenedBelow -= mListenedBelow;
}

void Transform::JoinedParent() {
    for (Transform* p = Parent(); p; p = p->Parent()) p->mListenedBelow += mListenedBelow;
}

void Transform::TouchStructure() {
    Touch();
    for (Transform* t = this; t; t = t->Parent()) t->mStructureChanged = sClock;
}

bool Transform::ChangedSince(uint64_t clock) const {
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
    glm::mat4 m = glm::translate(glm::mat4(1), mLocalPosition);
    m *= glm::mat4_cast(mLocalRotation);
    return glm::scale(m, mLocalScale);
}

glm::mat4 Transform::LocalToWorld() const {
    if (mWorldAt == 0 || ChangedSince(mWorldAt)) {
        const Transform* p = Parent();
        mWorld = p ? p->LocalToWorld() * LocalMatrix() : LocalMatrix();
        mWorldAt = sClock;
    }
    return mWorld;
}

glm::mat4 Transform::WorldToLocal() const {
    if (mWorldInverseAt == 0 || ChangedSince(mWorldInverseAt)) {
        mWorldInverse = glm::inverse(LocalToWorld());
        mWorldInverseAt = sClock;
    }
    return mWorldInverse;
}

glm::vec3 Transform::Position() const {
    const Transform* p = Parent();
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
    SetLocalRotation(p ? glm::inverse(p->Rotation()) * r : r);
}

void Transform::SetPositionAndRotation(const glm::vec3& pos, const glm::quat& r) {
    const Transform* p = Parent();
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
    return p ? p->LossyScale() * mLocalScale : mLocalScale;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& pt) const {
    return glm::vec3(LocalToWorld() * glm::vec4(pt, 1));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& pt) const {
    return glm::vec3(WorldToLocal() * glm::vec4(pt, 1));
}

}  // namespace eng
