#pragma once
// The colliders taking part now, and the trigger pass: once a frame it finds which pairs touch
// and tells both objects about every change of contact.
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"

namespace eng {

class Collider;

class PhysicsWorld : public System {
public:
    void Add(Collider* collider);
    void Remove(Collider* collider);
    // Enabled colliders on active objects, in the order they were enabled.
    std::vector<Collider*> Colliders() const;
    size_t ContactCount() const { return mContacts.size(); }

    // Exits first (pairs that no longer touch, or whose collider left the world: disabled,
    // deactivated or destroyed), then enters. Each goes to every enabled component of both objects;
    // a side whose object is gone or inactive simply has no one to tell.
    void OnTriggers() override;

private:
    // Holds both colliders and their objects alive until the exit has been delivered, so that a
    // destroyed object can still be read in the other side's OnTriggerExit.
    struct Contact {
        std::shared_ptr<Object> keepA, keepB, keepObjectA, keepObjectB;
        Collider* a;
        Collider* b;
    };
    using PairKey = std::pair<int, int>;

    std::vector<std::pair<Collider*, Collider*>> TouchingPairs() const;
    static Contact MakeContact(Collider* a, Collider* b);

    std::vector<Collider*> mColliders;
    std::map<PairKey, Contact> mContacts;
};

}  // namespace eng
