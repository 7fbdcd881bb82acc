#include "game/gameplay/CameraFollower.h"

#include "game/gameplay/MainCamera.h"
#include "game/gameplay/PlayerController.h"

namespace Tovric {

void CameraFollower::Init() {
    if (!mainCamera) mainCamera = MainCamera::Object();
    if (!head)
        if (PlayerController* controller = PlayerController::mInstance.Get()) head = controller->mTrainHead;
}

void CameraFollower::Follow() {}

}  // namespace Tovric
