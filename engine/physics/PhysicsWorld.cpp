#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/base/Guard.h"
#include "engine/base/Settings.h"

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
        Guard::Run([&] { return c->Describe(enter ? "OnTriggerEnter" : "OnTriggerExit"); },
                   [&] {
                       if (enter)
                           c->OnTriggerEnter(other);
                       else
                           c->OnTriggerExit(other);
                   });
    }
}

}  // namespace

PhysicsWorld::PhysicsWorld() : mExhaustive(Settings::GetBool("exhaustive_passes", false)) {}

void PhysicsWorld::Add(Collider* collider) {
    if (mIds.count(collider)) return;
    uint32_t id;
    if (!mFree.empty()) {
        id = mFree.back();
        mFree.pop_back();
    } else {
        id = static_cast<uint32_t>(mVolumes.size());
        mVolumes.emplace_back();
        mMarks.push_back(0);
    }
    mVolumes[id] = Volume{};
    mVolumes[id].collider = collider;
    mVolumes[id].order = ++mJoined;
    mOrder.push_back(id);
    mIds.emplace(collider, id);
    collider->GetTransform().Listen(this, id);
    mMembersChanged = true;
}

void PhysicsWorld::Remove(Collider* collider) {
    auto it = mIds.find(collider);
    if (it == mIds.end()) return;
    const uint32_t id = it->second;
    mIds.erase(it);
    collider->GetTransform().Unlisten(this, id);
    Unfile(id);
    mVolumes[id].collider = nullptr;
    std::erase(mOrder, id);
    mFree.push_back(id);
    mMembersChanged = true;
}

std::vector<Collider*> PhysicsWorld::Colliders() const {
    std::vector<Collider*> out;
    out.reserve(mOrder.size());
    for (uint32_t id : mOrder)
        if (Participates(mVolumes[id].collider)) out.push_back(mVolumes[id].collider);
    return out;
}

PhysicsWorld::Contact PhysicsWorld::MakeContact(Collider* a, Collider* b, uint32_t idA, uint32_t idB) {
    return Contact{a->shared_from_this(),
                   b->shared_from_this(),
                   a->GetObject()->shared_from_this(),
                   b->GetObject()->shared_from_this(),
                   a,
                   b,
                   idA,
                   idB};
}

bool PhysicsWorld::VolumeOf(const Collider* c, uint32_t hint, uint32_t& id) const {
    if (hint < mVolumes.size() && mVolumes[hint].collider == c) {
        id = hint;
        return true;
    }
    auto it = mIds.find(c);
    if (it == mIds.end()) return false;
    id = it->second;
    return true;
}

PhysicsWorld::PairKey PhysicsWorld::KeyOf(const Collider* a, const Collider* b) {
    return PairKey{std::min(a->InstanceId(), b->InstanceId()), std::max(a->InstanceId(), b->InstanceId())};
}

void PhysicsWorld::Unfile(uint32_t id) {
    Volume& v = mVolumes[id];
    if (!v.filed) return;
    mGrid.Erase(id, v.bounds);
    v.filed = false;
}

bool PhysicsWorld::Refresh(uint32_t id) {
    Volume& v = mVolumes[id];
    const Collider::ShapeInputs inputs = v.collider->Inputs();
    if (v.clock != 0 && inputs == v.inputs && !v.collider->GetTransform().ChangedSince(v.clock)) return false;
    Unfile(id);  // under the bounds it was filed with
    v.shape = v.collider->Shape();
    v.bounds = v.shape.Bounds();
    v.inputs = inputs;
    v.clock = Transform::Clock();
    return true;
}

void PhysicsWorld::TestPair(uint32_t ia, uint32_t ib) {
    const Volume& a = mVolumes[ia];
    const Volume& b = mVolumes[ib];
    if (!a.collider->isTrigger && !b.collider->isTrigger) return;
    if (a.collider->GetObject() == b.collider->GetObject()) return;
    if (!a.bounds.Overlaps(b.bounds) || !a.shape.Overlaps(b.shape)) return;
    mFound.emplace_back(a.order < b.order ? ia : ib, a.order < b.order ? ib : ia);
}

bool PhysicsWorld::StillTouching(const Contact& c) const {
    if (!Participates(c.a) || !Participates(c.b)) return false;
    uint32_t a = 0, b = 0;
    if (!VolumeOf(c.a, c.idA, a) || !VolumeOf(c.b, c.idB, b)) return false;
    // Neither moved: as it was. Otherwise the pass has just tested the pair.
    if (mVolumes[a].filed && mVolumes[b].filed) return true;
    return std::binary_search(mFoundKeys.begin(), mFoundKeys.end(), KeyOf(c.a, c.b));
}

void PhysicsWorld::TransformChanged(uint32_t id) {
    Volume& v = mVolumes[id];
    if (v.moved) return;
    v.moved = true;
    mMoved.push_back(id);
}

void PhysicsWorld::RefreshAll() {
    for (uint32_t id : mOrder) {
        Volume& v = mVolumes[id];
        if (!Participates(v.collider)) {
            Unfile(id);
            v.clock = 0;  // taken afresh should it take part again
            continue;
        }
        if (Refresh(id)) {
            mLoose.push_back(id);
        } else if (!v.filed) {
            // Still since the last pass, whose tests covered it where it stands.
            mGrid.Insert(id, v.bounds);
            v.filed = true;
        }
    }
}

void PhysicsWorld::RefreshMoved() {
    // Since the last pass no volume joined or left and no shape field changed, so every volume
    // still takes part, and those whose transforms told of no change stand where it found them.
    for (uint32_t id : mMoved)
        if (Refresh(id)) mLoose.push_back(id);
    // Loose in the last pass and still since: filed now, as a look at all would.
    for (uint32_t id : mLooseBefore) {
        Volume& v = mVolumes[id];
        if (v.filed || std::find(mLoose.begin(), mLoose.end(), id) != mLoose.end()) continue;
        mGrid.Insert(id, v.bounds);
        v.filed = true;
    }
}

void PhysicsWorld::OnTriggers() {
    // Which volumes moved; the others are filed (if they are not yet).
    mLoose.clear();
    if (mExhaustive || mMembersChanged || mPassFields != ShapeFields::Revision())
        RefreshAll();
    else
        RefreshMoved();
    mMembersChanged = false;
    mPassFields = ShapeFields::Revision();
    // What the callbacks below change is told afresh, for the next pass.
    for (uint32_t id : mMoved) mVolumes[id].moved = false;
    mMoved.clear();
    mLooseBefore = mLoose;

    // Every pair with a loose side: loose against loose, and loose against the filed nearby.
    mFound.clear();
    for (size_t i = 0; i < mLoose.size(); ++i) {
        const uint32_t a = mLoose[i];
        for (size_t j = i + 1; j < mLoose.size(); ++j) TestPair(a, mLoose[j]);
        mGrid.Query(mVolumes[a].bounds, mMarks, ++mMark, [&](uint32_t b) { TestPair(a, b); });
    }
    // For StillTouching's binary search.
    mFoundKeys.clear();
    for (auto [a, b] : mFound) mFoundKeys.push_back(KeyOf(mVolumes[a].collider, mVolumes[b].collider));
    std::sort(mFoundKeys.begin(), mFoundKeys.end());

    mEnded.clear();
    for (auto it = mContacts.begin(); it != mContacts.end();) {
        if (StillTouching(it->second)) {
            ++it;
        } else {
            mEnded.push_back(std::move(it->second));
            it = mContacts.erase(it);
        }
    }
    mBegun.clear();
    // Told in the order the colliders joined, like the contacts themselves: each pair holds its
    // earlier-joined side first, so this sorts by join order.
    std::sort(mFound.begin(), mFound.end(), [&](const auto& l, const auto& r) {
        return std::pair(mVolumes[l.first].order, mVolumes[l.second].order) <
               std::pair(mVolumes[r.first].order, mVolumes[r.second].order);
    });
    for (auto [ia, ib] : mFound) {
        Collider* a = mVolumes[ia].collider;
        Collider* b = mVolumes[ib].collider;
        const PairKey key = KeyOf(a, b);
        if (mContacts.count(key)) continue;
        mContacts.emplace(key, MakeContact(a, b, ia, ib));
        mBegun.emplace_back(a, b);
    }

    // Callbacks may add or remove colliders, which these two lists do not hold.
    for (const Contact& c : mEnded) {
        Tell(c.a, c.b, false);
        Tell(c.b, c.a, false);
    }
    mEnded.clear();  // lets go of what the exits kept alive
    for (auto [a, b] : mBegun) {
        Tell(a, b, true);
        Tell(b, a, true);
    }
}

}  // namespace eng
