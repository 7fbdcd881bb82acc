#pragma once
// A marker for the debug view (F3, or the setting "debug_overlay"): a wire sphere of radius
// mRadius at its object.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace Tovric {

class DrawShpere : public eng::Component {
    ENG_COMPONENT(DrawShpere)
public:
    glm::vec4 mColor{1, 0, 0, 1};
    float mRadius = 0.5f;

    void Visit(eng::FieldVisitor& v) override;

protected:
    void LateUpdate() override;
};

}  // namespace Tovric
