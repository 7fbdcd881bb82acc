/*
 * Builds a world sphere from the local centre, radius and scale.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/scene/FieldVisitor.h"

namespace eng {

WorldShape SphereCollider::Shape() const {
    const Transform& t = GetTransform();
    const glm::vec3 s = glm::abs(t.LossyScale());
    // Signs are dropped, so mirroring can't give a negative radius: 0.5 at scale (1, -4, 2) gives
    // 2.
    return WorldShape::Sphere(t.TransformPoint(center), std::abs(radius.Get()) * std::max({s.x, s.y, s.z}));
}

void SphereCollider::Visit(FieldVisitor& v) {
    Collider::Visit(v);
    v.Field("radius", radius.Edit());
}

}  // namespace eng
