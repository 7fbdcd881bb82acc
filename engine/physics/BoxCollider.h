#pragma once
#include "engine/physics/Collider.h"

namespace eng {

class BoxCollider : public Collider {
    ENG_COMPONENT(BoxCollider)
public:
    // Full extent along the object's local axes, before the object's scale.
    ShapeField<glm::vec3> size{glm::vec3(1)};

    WorldShape Shape() const override;
    void Visit(FieldVisitor& v) override;

protected:
    glm::vec3 Extent() const override { return size.Get(); }
};

}  // namespace eng
