#pragma once
// One arrow of a junction's direction pointer: the direction of a branch leaving the junction.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/FieldVisitor.h"

namespace Tovric {

class Pointer : public eng::Component {
    ENG_COMPONENT(Pointer)
public:
    eng::Ref<eng::SceneObject> forwardSign;  // its forward axis is the arrow's direction

    // World forward direction of forwardSign.
    glm::vec3 GetDir() const;

    void Visit(eng::FieldVisitor& v) override { v.Field("forwardSign", forwardSign); }
};

}  // namespace Tovric
