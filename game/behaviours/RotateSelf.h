#pragma once
// A constant spin, as of a coin on a panel: mSpeed degrees per second about each local axis.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Tovric {

class RotateSelf : public eng::Component {
    ENG_COMPONENT(RotateSelf)
public:
    eng::Ref<eng::SceneObject> mTransform;  // the own object when not set
    glm::vec3 mSpeed{0};

    void Visit(eng::FieldVisitor& v) override;

protected:
    void Update() override;
};

}  // namespace Tovric
