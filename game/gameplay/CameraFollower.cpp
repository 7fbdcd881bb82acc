#include "game/gameplay/CameraFollower.h"

#include "game/gameplay/MainCamera.h"
#include "game/gameplay/PlayerController.h"

namespace Tovric {

void CameraFollower::Init() {
    if (!mainCamera) mainCamera = MainCamera::Object();
    if (!head)
        if (PlayerController* controller = PlayerController::mInstance.Get()) head = controller->mTrainHead;
}

void CameraFollower::Follow() {
    if (!head || !mainCamera) return;
    const glm::vec3 v = MainCamera::WorldToViewportPoint(*mainCamera, head->GetTransform().Position());
    const glm::vec2 offset(v.x - 0.5f, v.y - 0.5f);
    // Per frame, not per second: the nudge shrinks as the head nears the middle.
    if (glm::length(offset) > kDeadZone) mainCamera->GetTransform().Translate({0, offset.y * followSpeed, 0});
}

}  // namespace Tovric
