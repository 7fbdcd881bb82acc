/*
 * Registers the two collider types, the animator and the particle effect with the component
 * registry; each type needs its own call.
 */
#include "engine/EngineRegistration.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Registry.h"

namespace eng {

void RegisterEngineComponents() {
    Registry::AddComponent<SphereCollider>();
    Registry::AddComponent<BoxCollider>();
    Registry::AddComponent<Animator>();
    Registry::AddComponent<ParticleEffect>();
}

}  // namespace eng
