/*
 * Finds the nearest ray hit by measuring every participating collider in turn, taking each shape
 * afresh from its transform; `hit` is written only when something is found.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) {
    const float length = glm::length(ray.direction);
    // Written negated so that a NaN length is rejected too.
    if (!(length > 0)) return false;
    const glm::vec3 dir = ray.direction / length;
    bool found = false;
    float best = maxDistance;
    for (Collider* c : Engine::Current().GetSystem<PhysicsWorld>().Colliders()) {
        const WorldShape shape = c->Shape();
        if (shape.Contains(ray.origin)) continue;
        const auto d = shape.RayDistance(ray.origin, dir);
        // A hit exactly at maxDistance counts, while on equal distances the earlier-joined
        // collider stays.
        if (!d || *d > best || (found && *d == best)) continue;
        best = *d;
        found = true;
        hit.collider = c;
        hit.object = c->GetObject();
        hit.distance = *d;
        hit.point = ray.origin + dir * *d;
    }
    return found;
}

}  // namespace eng
