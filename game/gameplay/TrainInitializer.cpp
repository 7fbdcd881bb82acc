#include "game/gameplay/TrainInitializer.h"

#include "game/gameplay/PlayerController.h"

namespace Tovric {

void TrainInitializer::Start() {
    PlayerController::mInstance->InitTrain(headPrefab.Get(), bodyPrefab.Get(), gab * 2);
}

}  // namespace Tovric
