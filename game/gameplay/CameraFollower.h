#pragma once
// Nudges the main camera up or down every frame so that the head car stays near the middle of
// the view vertically. (The player controller moves the camera along Z.)
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/FieldVisitor.h"
#include "game/gameplay/TrainNodeHead.h"

namespace Tovric {

class CameraFollower : public eng::Component {
    ENG_COMPONENT(CameraFollower)
public:
    // Offsets from the view's centre up to this (in viewport units) are left alone.
    static constexpr float kDeadZone = 0.01f;

    float followSpeed = 3;
    eng::Ref<eng::SceneObject> mainCamera;  // looked up when absent
    eng::Ref<TrainNodeHead> head;           // looked up when absent

    // Looks up whatever is still missing.
    void Init();
    void Follow();

    void Visit(eng::FieldVisitor& v) override {
        v.Field("followSpeed", followSpeed);
        v.Field("mainCamera", mainCamera);
        v.Field("head", head);
    }

protected:
    void LateUpdate() override {
        Init();
        Follow();
    }
};

}  // namespace Tovric
