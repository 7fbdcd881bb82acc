#pragma once
// The colliders taking part now, and the trigger pass: once a frame it finds which pairs touch
// and tells both objects about every change of contact.
//
// Most volumes of a level (trees, pickups, pointers) never move, so the pass keeps each
// volume's world shape until its transform chain or its own fields change. A volume that stood
// still since the last pass is filed in a grid; a pair of filed volumes touches exactly as it
// did in the last pass and is not tested again. Only volumes that moved, or have just joined,
// are tested: against each other, and against the filed ones in the cells they cover. The
// pass keeps its working lists from frame to frame, so a frame without new contacts allocates
// nothing.
//
// Nor does the pass look at every volume to find those that moved: it listens to each volume's
// transform (TransformListener), which tells it of every change of that transform or of one
// above it, a new parent included, and looks only at those. Activity needs no looking at: a
// collider leaves the world when it or its object stops taking part, and joins it again when it
// starts. The pass looks at every volume again after what no transform tells: a collider joined
// or left, or a collider's shape field was written (ShapeFields::Revision).
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/VolumeGrid.h"

namespace eng {

class PhysicsWorld : public System, private TransformListener {
public:
    // Reads the setting "exhaustive_passes": every pass looks at every volume, as if everything
    // had changed, to check that keeping track of changes changes nothing.
    PhysicsWorld();
    void Add(Collider* collider);
    void Remove(Collider* collider);
    // Enabled colliders on active objects, in the order they were enabled.
    std::vector<Collider*> Colliders() const;
    size_t ContactCount() const { return mContacts.size(); }
    // Volumes filed as standing still after the last pass.
    size_t StillCount() const { return mGrid.Count(); }

    // Exits first (pairs that no longer touch, or whose collider left the world: disabled,
    // deactivated or destroyed), then enters, each in the order the colliders were enabled.
    // Each goes to every enabled component of both objects; a side whose object is gone or
    // inactive simply has no one to tell.
    void OnTriggers() override;

private:
    // Holds both colliders and their objects alive until the exit has been delivered, so that a
    // destroyed object can still be read in the other side's OnTriggerExit.
    struct Contact {
        std::shared_ptr<Object> keepA, keepB, keepObjectA, keepObjectB;
        Collider* a;
        Collider* b;
        // Their volumes when the contact began; a slot that no longer holds the same collider
        // (it left, or left and came back) is looked up again.
        uint32_t idA, idB;
    };
    // The volume of a collider in the world, tried at `hint` first; false when it is not in it.
    bool VolumeOf(const Collider* c, uint32_t hint, uint32_t& id) const;
    using PairKey = std::pair<int, int>;

    // What the pass keeps of one collider in the world.
    struct Volume {
        Collider* collider = nullptr;
        uint64_t order = 0;  // when it joined: pairs are told in this order
        WorldShape shape;
        Aabb bounds;
        uint64_t clock = 0;  // Transform::Clock() when `shape` was taken; 0: not yet
        Collider::ShapeInputs inputs{};
        bool filed = false;  // in the grid, under `bounds`
        bool moved = false;  // in mMoved
    };

    static Contact MakeContact(Collider* a, Collider* b, uint32_t idA, uint32_t idB);
    static PairKey KeyOf(const Collider* a, const Collider* b);
    // Whether the volume has moved since its shape was taken; if so it takes the shape again
    // and is no longer filed.
    bool Refresh(uint32_t id);
    void Unfile(uint32_t id);
    void TestPair(uint32_t a, uint32_t b);
    bool StillTouching(const Contact& c) const;
    // The pass's first step, either way: fills mLoose and files what stood still.
    void RefreshAll();
    void RefreshMoved();
    void TransformChanged(uint32_t id) override;

    std::vector<Volume> mVolumes;  // by id; ids of removed volumes are reused
    std::vector<uint32_t> mFree;
    std::vector<uint32_t> mOrder;  // ids in the order their colliders joined
    std::unordered_map<const Collider*, uint32_t> mIds;
    uint64_t mJoined = 0;
    VolumeGrid mGrid;

    // Working lists of one pass.
    std::vector<uint32_t> mLoose;  // volumes not filed: moved, or just joined
    // Touching pairs with a loose side, the earlier-joined volume first; sorted by join order.
    std::vector<std::pair<uint32_t, uint32_t>> mFound;
    std::vector<PairKey> mFoundKeys;  // the same by instance ids, sorted
    std::vector<uint32_t> mMarks;
    uint32_t mMark = 0;
    std::vector<Contact> mEnded;
    std::vector<std::pair<Collider*, Collider*>> mBegun;

    std::map<PairKey, Contact> mContacts;

    // What changed since the last pass.
    uint64_t mPassFields = 0;            // ShapeFields::Revision() then
    bool mMembersChanged = true;         // a collider joined or left since
    std::vector<uint32_t> mMoved;        // volumes whose transforms told of a change, once each
    std::vector<uint32_t> mLooseBefore;  // loose in the last pass: filed in this one if still
    bool mExhaustive = false;
};

}  // namespace eng
