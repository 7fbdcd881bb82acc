#pragma once
// A pulse that never stops, as of a button asking to be pressed: scale to mScale in mTime
// (easing out), back to 1 in mTime (easing in), again and again.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"

namespace Tovric {

class ScaleLoop : public eng::Component {
    ENG_COMPONENT(ScaleLoop)
public:
    eng::Ref<eng::SceneObject> mTarget;  // the own object when not set
    float mScale = 0.1f;
    float mTime = 0.2f;  // seconds each way

    void Visit(eng::FieldVisitor& v) override;

protected:
    void Start() override;
};

}  // namespace Tovric
