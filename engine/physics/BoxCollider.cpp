/*
 * Builds an oriented world box from the local centre, size and object's transform.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/SceneObject.h"
#include "engine/scene/FieldVisitor.h"

namespace eng {

WorldShape BoxCollider::Shape() const {
    const Transform::World world = GetTransform().WorldValues();
    const glm::vec3 half = glm::abs(size.Get() * world.scale) * 0.5f;
    const glm::vec3 middle(world.matrix * glm::vec4(center.Get(), 1));  // as TransformPoint
    return WorldShape::Box(middle, glm::mat3_cast(glm::normalize(world.rotation)), half);
}

void BoxCollider::Visit(FieldVisitor& v) {
    Collider::Visit(v);
    // Edit() counts as a write even if the visitor only reads, so the next trigger pass rechecks
    // every volume.
    v.Field("size", size.Edit());
}

}  // namespace eng
