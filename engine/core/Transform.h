#pragma once
// Position, rotation and scale of a scene object relative to its parent; world values are
// derived through the parent chain on demand.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <utility>
#include <vector>

#include "engine/math/SameBits.h"

namespace eng {

class SceneObject;

// Told when a transform it listens to, or one above it, changes: for whoever keeps something
// worked out from a world value and would rather hear of a change than look for one.
class TransformListener {
public:
    virtual void TransformChanged(uint32_t tag) = 0;

protected:
    ~TransformListener() = default;
};

class Transform {
public:
    explicit Transform(SceneObject* owner) : mOwner(owner) {}

    const glm::vec3& LocalPosition() const { return mLocalPosition; }
    const glm::quat& LocalRotation() const { return mLocalRotation; }
    const glm::vec3& LocalScale() const { return mLocalScale; }
    // Writing the value a transform already has, bit for bit, changes nothing, not even its
    // change clock.
    void SetLocalPosition(const glm::vec3& p) {
        if (SameBits(p, mLocalPosition)) return;
        mLocalPosition = p;
        Touch();
    }
    void SetLocalRotation(const glm::quat& r) {
        if (SameBits(r, mLocalRotation)) return;
        mLocalRotation = r;
        Touch();
    }
    void SetLocalScale(const glm::vec3& s) {
        if (SameBits(s, mLocalScale)) return;
        mLocalScale = s;
        Touch();
    }
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& p);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& r);
    // Both in one write, as SetPosition then SetRotation leave them, marking the transform
    // changed once.
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& r);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 LossyScale() const;
    // The world matrix, rotation and lossy scale together, from one walk up the chain: the same
    // values, bit for bit, as LocalToWorld(), Rotation() and LossyScale() (worked out by the
    // same operations in the same order, and kept the same way), for a volume that needs all
    // three every time it moves.
    struct World {
        glm::mat4 matrix;
        glm::quat rotation;
        glm::vec3 scale;
    };
    World WorldValues() const;

    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }

    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorld() const;
    glm::mat4 WorldToLocal() const;
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const { return Rotation() * d; }
    void Translate(const glm::vec3& worldDelta) { SetPosition(Position() + worldDelta); }

    SceneObject* Owner() const { return mOwner; }
    Transform* Parent() const { return mParent; }

    // Change tracking, so that whoever caches a world value can tell when it is stale. Every
    // change of a local value (or of the parent) takes the next value of one clock shared by all
    // transforms; a world value computed at Clock() = c is still valid while no transform of the
    // chain changed after c.
    static uint64_t Clock() { return sClock; }
    uint64_t Changed() const { return mChanged; }
    bool ChangedSince(uint64_t clock) const;
    // The last change of this transform or of any below it (a child added, removed or moved
    // counts), for caches of a whole subtree.
    uint64_t SubtreeChanged() const { return mSubtreeChanged; }
    // Marks the transform changed now, also for what hangs on it and what it hangs on.
    void Touch();
    // The last time a child or a component was added to or taken from this object or any
    // below it; a cache that lists them is stale after that.
    uint64_t StructureChanged() const { return mStructureChanged; }
    // Touch, and marks the structure of this subtree (and of those above) changed now.
    void TouchStructure();

    // From now on every change of this transform or of one above it calls
    // `listener->TransformChanged(tag)`, until Unlisten with the same two.
    void Listen(TransformListener* listener, uint32_t tag);
    void Unlisten(TransformListener* listener, uint32_t tag);
    // Around a change of the owner's parent, so that the transforms above know what listens below.
    void LeavingParent();
    void JoinedParent();

private:
    void NotifyDown() const;

    SceneObject* mOwner;
    // The owner's parent's transform, kept by LeavingParent and JoinedParent: every world
    // value walks the chain, so this saves two hops per step.
    Transform* mParent = nullptr;
    std::vector<std::pair<TransformListener*, uint32_t>> mListeners;
    uint32_t mListenedBelow = 0;  // listeners on this transform and every one below it
    glm::vec3 mLocalPosition{0};
    glm::quat mLocalRotation{1, 0, 0, 0};
    glm::vec3 mLocalScale{1};
    uint64_t mChanged = ++sClock;
    uint64_t mSubtreeChanged = mChanged;
    uint64_t mStructureChanged = mChanged;
    // World values are asked for far more often than transforms change (every position write
    // below a parent inverts the parent's matrix, every collider reads its own each pass), so
    // each is kept, with the clock it was computed at, until a transform of the chain changes.
    mutable uint64_t mWorldAt = 0, mWorldInverseAt = 0, mRotationAt = 0;  // 0: not computed
    mutable glm::mat4 mWorld{1}, mWorldInverse{1};
    mutable glm::quat mRotation{1, 0, 0, 0};

    static inline uint64_t sClock = 0;  // main thread only, like every scene object
};

}  // namespace eng
