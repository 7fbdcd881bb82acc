#pragma once
// The level's controller of the player's train. For now it carries what the stage flow calls:
// the instance, the cars it drives, stopping the train after a crash and restoring it after a
// rewarded continue. Input, train building, pickups and the win arrive with the train gameplay.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Veltra;

namespace Tovric {

class TrainNodeHead;
class TrainNodeWeagon;

class PlayerController : public eng::Component {
    ENG_COMPONENT(PlayerController)
public:
    // The level's controller; reads absent once it is destroyed with its level.
    static inline eng::Ref<PlayerController> mInstance;

    eng::Ref<Veltra> mVeltra;
    std::vector<eng::Ref<TrainNodeWeagon>> mTrainWeagons;  // nearest the head first
    eng::Ref<TrainNodeHead> mTrainHead;

    void StopTrain();
    // After a rewarded continue: only the head shows, without its crash effects, where it stopped.
    void ContinueGame();

    void Visit(eng::FieldVisitor& v) override;

protected:
    void Awake() override { mInstance = this; }
};

}  // namespace Tovric
