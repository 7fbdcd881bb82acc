#include "game/behaviours/LookAtSomthing.h"

#include "engine/math/Rotation.h"
#include "engine/scene/FieldVisitor.h"

namespace Tovric {

void LookAtSomthing::Update() {
    if (!mTarget) return;
    eng::Transform& t = GetTransform();
    const glm::vec3 to = mTarget->GetTransform().Position() - t.Position();
    // Standing on the target gives no direction to face: keep the last one.
    if (glm::dot(to, to) < 1e-12f) return;
    t.SetRotation(eng::LookRotation(to));
}

void LookAtSomthing::Visit(eng::FieldVisitor& v) {
    v.Field("mTarget", mTarget);
}

}  // namespace Tovric
