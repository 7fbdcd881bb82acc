#pragma once
#include "engine/physics/Collider.h"

namespace eng {

class SphereCollider : public Collider {
    ENG_COMPONENT(SphereCollider)
public:
    ShapeField<float> radius{0.5f};

    // The radius grows with the largest axis of the object's scale, so the sphere stays round.
    WorldShape Shape() const override;
    void Visit(FieldVisitor& v) override;

protected:
    glm::vec3 Extent() const override { return {radius.Get(), 0, 0}; }
};

}  // namespace eng
