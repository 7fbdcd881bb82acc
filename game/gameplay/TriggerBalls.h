#pragma once
// Remembers that something tagged "Player" has passed through its volume; nothing in the game
// reads the flag, it is there for level scripting.
#include "engine/core/Component.h"
#include "engine/scene/FieldVisitor.h"

namespace Tovric {

class TriggerBalls : public eng::Component {
    ENG_COMPONENT(TriggerBalls)
public:
    bool mIsPickUp = false;

    void OnTriggerEnter(eng::Collider* other) override;
    void Visit(eng::FieldVisitor& v) override { v.Field("mIsPickUp", mIsPickUp); }
};

}  // namespace Tovric
