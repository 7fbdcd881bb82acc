#include "game/gameplay/PlayerController.h"

#include "engine/scene/FieldVisitor.h"
#include "game/gameplay/TrainNodeHead.h"
#include "game/gameplay/TrainNodeWeagon.h"
#include "game/track/Veltra.h"

namespace Tovric {

void PlayerController::StopTrain() {
    mVeltra->VeltraData.Trains.at(0).IsActive = false;
}

void PlayerController::ContinueGame() {
    for (const auto& wagon : mTrainWeagons) wagon->HideWeagon();
    mTrainHead->ContinueGame();
}

void PlayerController::Visit(eng::FieldVisitor& v) {
    v.Field("mVeltra", mVeltra);
    v.Field("mTrainWeagons", mTrainWeagons);
    v.Field("mTrainHead", mTrainHead);
}

}  // namespace Tovric
