#pragma once
// A marker for the debug view (F3, or the setting "debug_overlay"): a wire sphere of radius
// mSize at its object and an arrow one unit long along the object's forward direction.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace Tovric {

class DrawArrow : public eng::Component {
    ENG_COMPONENT(DrawArrow)
public:
    glm::vec4 mColor{1, 0, 0, 1};
    float mSize = 0.5f;

    void Visit(eng::FieldVisitor& v) override;

protected:
    void LateUpdate() override;
};

}  // namespace Tovric
