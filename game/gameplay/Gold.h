#pragma once
// A gold piece on the track. The head car running through it adds its score, makes it hop up
// and vanish, and lets the player controller grow the train. The stage table sums the scores
// of a gold stage's pieces to get the score that wins it.
#include "engine/core/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "game/gameplay/Collectee.h"

namespace Tovric {

class Gold : public eng::Component, public Collectee {
    ENG_COMPONENT(Gold)
public:
    static constexpr float kHopHeight = 5.0f;
    static constexpr float kHopSeconds = 0.15f;  // each way

    int score = 1;
    bool collected = false;

    // Only the first call counts.
    void OnCollected(Collector* collector) override;
    void OnTriggerEnter(eng::Collider* other) override;

    void Visit(eng::FieldVisitor& v) override {
        v.Field("score", score);
        v.Field("collected", collected);
    }
};

}  // namespace Tovric
