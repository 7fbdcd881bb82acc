#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/FieldVisitor.h"

namespace eng {

const std::string& Collider::Tag() const {
    return GetObject()->Tag();
}

void Collider::Visit(FieldVisitor& v) {
    v.Field("center", center.Edit());
    v.Field("isTrigger", isTrigger.Edit());
}

void Collider::OnEnable() {
    Engine::Current().GetSystem<PhysicsWorld>().Add(this);
}

void Collider::OnDisable() {
    // The world may already be gone while the engine shuts down.
    if (auto* engine = Engine::CurrentOrNull())
        if (auto* world = engine->FindSystem<PhysicsWorld>()) world->Remove(this);
}

}  // namespace eng
