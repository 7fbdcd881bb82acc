#pragma once
// Keeps its object facing another one.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Tovric {

class LookAtSomthing : public eng::Component {
    ENG_COMPONENT(LookAtSomthing)
public:
    eng::Ref<eng::SceneObject> mTarget;

    void Visit(eng::FieldVisitor& v) override;

protected:
    void Update() override;
};

}  // namespace Tovric
