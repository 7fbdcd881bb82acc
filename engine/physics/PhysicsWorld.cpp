#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>

#include "engine/base/Guard.h"
#include "engine/physics/Collider.h"

namespace eng {

namespace {

bool Participates(const Collider* c) {
    return !c->IsDestroyed() && c->IsActiveAndEnabled();
}

void Tell(Collider* self, Collider* other, bool enter) {
    SceneObject* obj = self->GetObject();
    if (!obj || obj->IsDestroyed() || !obj->ActiveInHierarchy()) return;
    auto comps = obj->Components();  // a callback may add components
    for (auto& c : comps) {
        if (c->IsDestroyed() || !c->IsActiveAndEnabled()) continue;
        Guard::Run(c->Describe(enter ? "OnTriggerEnter" : "OnTriggerExit"), [&] {
            if (enter)
                c->OnTriggerEnter(other);
            else
                c->OnTriggerExit(other);
        });
    }
}

}  // namespace

void PhysicsWorld::Add(Collider* collider) {
    if (std::find(mColliders.begin(), mColliders.end(), collider) == mColliders.end()) mColliders.push_back(collider);
}

void PhysicsWorld::Remove(Collider* collider) {
    std::erase(mColliders, collider);
}

std::vector<Collider*> PhysicsWorld::Colliders() const {
    std::vector<Collider*> out;
    out.reserve(mColliders.size());
    for (Collider* c : mColliders)
        if (Participates(c)) out.push_back(c);
    return out;
}

PhysicsWorld::Contact PhysicsWorld::MakeContact(Collider* a, Collider* b) {
    return Contact{a->shared_from_this(),
                   b->shared_from_this(),
                   a->GetObject()->shared_from_this(),
                   b->GetObject()->shared_from_this(),
                   a,
                   b};
}

std::vector<std::pair<Collider*, Collider*>> PhysicsWorld::TouchingPairs() const {
    const std::vector<Collider*> colliders = Colliders();
    const size_t n = colliders.size();
    std::vector<WorldShape> shapes;
    std::vector<Aabb> bounds;
    shapes.reserve(n);
    bounds.reserve(n);
    for (Collider* c : colliders) {
        shapes.push_back(c->Shape());
        bounds.push_back(shapes.back().Bounds());
    }
    // Sweep along the axis the volumes are most spread over (a level runs along its track):
    // only volumes whose ranges on it overlap are tested further.
    glm::vec3 low(INFINITY), high(-INFINITY);
    for (const Aabb& b : bounds) {
        low = glm::min(low, b.min);
        high = glm::max(high, b.min);
    }
    const glm::vec3 spread = high - low;
    const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), size_t{0});
    std::sort(order.begin(), order.end(),
              [&](size_t l, size_t r) { return bounds[l].min[axis] < bounds[r].min[axis]; });

    std::vector<std::pair<size_t, size_t>> found;
    for (size_t i = 0; i < n; ++i) {
        const size_t a = order[i];
        for (size_t j = i + 1; j < n; ++j) {
            const size_t b = order[j];
            if (bounds[b].min[axis] > bounds[a].max[axis]) break;
            if (!colliders[a]->isTrigger && !colliders[b]->isTrigger) continue;
            if (colliders[a]->GetObject() == colliders[b]->GetObject()) continue;
            if (!bounds[a].Overlaps(bounds[b]) || !shapes[a].Overlaps(shapes[b])) continue;
            found.emplace_back(std::min(a, b), std::max(a, b));
        }
    }
    // Report in the order the colliders were enabled, not in the order of their positions.
    std::sort(found.begin(), found.end());
    std::vector<std::pair<Collider*, Collider*>> out;
    out.reserve(found.size());
    for (auto [a, b] : found) out.emplace_back(colliders[a], colliders[b]);
    return out;
}

void PhysicsWorld::OnTriggers() {
    const auto touching = TouchingPairs();
    auto keyOf = [](const Collider* a, const Collider* b) {
        return PairKey{std::min(a->InstanceId(), b->InstanceId()), std::max(a->InstanceId(), b->InstanceId())};
    };
    std::set<PairKey> now;
    for (auto [a, b] : touching) now.insert(keyOf(a, b));

    std::vector<Contact> ended;
    for (auto it = mContacts.begin(); it != mContacts.end();) {
        if (now.count(it->first)) {
            ++it;
        } else {
            ended.push_back(std::move(it->second));
            it = mContacts.erase(it);
        }
    }
    std::vector<std::pair<Collider*, Collider*>> begun;
    for (auto [a, b] : touching) {
        const PairKey key = keyOf(a, b);
        if (mContacts.count(key)) continue;
        mContacts.emplace(key, MakeContact(a, b));
        begun.emplace_back(a, b);
    }

    for (const Contact& c : ended) {
        Tell(c.a, c.b, false);
        Tell(c.b, c.a, false);
    }
    for (auto [a, b] : begun) {
        Tell(a, b, true);
        Tell(b, a, true);
    }
}

}  // namespace eng
