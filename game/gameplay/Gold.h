#pragma once
// A gold piece on the track. The head car running through it makes it hop up and vanish (the
// rest is every pickup's, see Pickup). The stage table sums the scores of a gold stage's
// pieces to get the score that wins it.
#include "engine/scene/FieldVisitor.h"
#include "game/gameplay/Pickup.h"

namespace Tovric {

class Gold : public Pickup {
    ENG_COMPONENT(Gold)
public:
    static constexpr float kHopHeight = 5.0f;
    static constexpr float kHopSeconds = 0.15f;  // each way

    bool collected = false;

    void Visit(eng::FieldVisitor& v) override {
        v.Bounded("score", score, 0, 1000000);
        v.Field("collected", collected);
    }

protected:
    bool& Collected() override { return collected; }
    const char* CollectedLog() const override { return "金币+1"; }
    AudioType CollectedSound() const override { return AudioType::CollectGold; }
    void GoAway(const glm::vec3& at) override;
};

}  // namespace Tovric
