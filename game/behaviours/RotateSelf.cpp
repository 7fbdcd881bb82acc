/*
 * Each update adds mSpeed times the frame's seconds to the target's local Euler angles: a speed of
 * 90 over a 0.02 s frame adds 1.8 degrees.
 */
#include "game/behaviours/RotateSelf.h"

#include "engine/core/Time.h"
#include "engine/scene/FieldVisitor.h"

namespace Tovric {

void RotateSelf::Update() {
    eng::SceneObject* target = mTransform ? mTransform.Get() : GetObject();
    eng::Transform& t = target->GetTransform();
    t.SetLocalEulerAngles(t.LocalEulerAngles() + mSpeed * eng::Time::DeltaTime());
}

void RotateSelf::Visit(eng::FieldVisitor& v) {
    v.Field("mTransform", mTransform);
    v.Field("mSpeed", mSpeed);
}

}  // namespace Tovric
