/*
 * Turns a press into at most one click per frame: pick the screen point, pick the camera, cast the
 * ray, then ask the hit object for a RayCastItem. Each step that finds nothing ends the update
 * quietly.
 */
#include "game/behaviours/RayCastChecker.h"

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/scene/FieldVisitor.h"
#include "game/behaviours/RayCastItem.h"

namespace Tovric {

void RayCastChecker::Update() {
    glm::vec2 point;
    if (eng::Input::GetMouseButtonDown(0)) {
        point = eng::Input::MousePosition();
    } else if (eng::Input::TouchCount() > 0 && eng::Input::GetTouch(0).phase == eng::TouchPhase::Began) {
        // Touches are looked at only when the mouse button did not go down this frame, so a press
        // reported as both is handled once.
        point = eng::Input::GetTouch(0).position;
    } else {
        return;
    }
    eng::Camera* camera = mCamera ? mCamera.Get() : eng::Camera::Main();
    if (!camera) return;
    eng::RaycastHit hit;
    if (!eng::Physics::Raycast(camera->ScreenPointToRay(point), hit)) return;
    if (auto* item = hit.object->GetComponent<RayCastItem>()) item->OnClick();
}

void RayCastChecker::Visit(eng::FieldVisitor& v) {
    v.Field("mCamera", mCamera);
}

}  // namespace Tovric
