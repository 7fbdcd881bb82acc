#pragma once
// Removes its object once mDelayTime seconds have passed (a burst of sparks, a floating label).
#include "engine/core/Component.h"

namespace Tovric {

class DestorySelf : public eng::Component {
    ENG_COMPONENT(DestorySelf)
public:
    float mDelayTime = 5;  // seconds left

    void Visit(eng::FieldVisitor& v) override;

protected:
    void Update() override;
};

}  // namespace Tovric
