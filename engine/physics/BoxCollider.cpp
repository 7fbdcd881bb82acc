#include "engine/physics/BoxCollider.h"

#include "engine/core/SceneObject.h"
#include "engine/scene/FieldVisitor.h"

namespace eng {

WorldShape BoxCollider::Shape() const {
    const Transform& t = GetTransform();
    const glm::vec3 half = glm::abs(size.Get() * t.LossyScale()) * 0.5f;
    return WorldShape::Box(t.TransformPoint(center), glm::mat3_cast(glm::normalize(t.Rotation())), half);
}

void BoxCollider::Visit(FieldVisitor& v) {
    Collider::Visit(v);
    v.Field("size", size.Edit());
}

}  // namespace eng
