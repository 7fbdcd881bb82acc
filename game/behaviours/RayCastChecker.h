#pragma once
// Taps on 3D objects: each frame in which the mouse button goes down, or a first finger
// touches, the ray from the camera through that point is cast into the scene; a RayCastItem
// on the collider it hits is clicked.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace Tovric {

class RayCastChecker : public eng::Component {
    ENG_COMPONENT(RayCastChecker)
public:
    eng::Ref<eng::Camera> mCamera;  // the main camera when not set

    void Visit(eng::FieldVisitor& v) override;

protected:
    void Update() override;
};

}  // namespace Tovric
