#pragma once
// A gold piece on the track, collected when the train's head runs through it. For now it
// carries only its record (the stage table sums the scores of a gold stage's pieces); the
// collection itself comes with the train gameplay.
#include "engine/core/Component.h"
#include "engine/scene/FieldVisitor.h"

namespace Tovric {

class Gold : public eng::Component {
    ENG_COMPONENT(Gold)
public:
    int score = 1;
    bool collected = false;

    void Visit(eng::FieldVisitor& v) override {
        v.Field("score", score);
        v.Field("collected", collected);
    }
};

}  // namespace Tovric
