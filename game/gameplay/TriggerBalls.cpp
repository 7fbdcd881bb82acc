/*
 * Sets a flag on contact with the tag "Player" and leaves it set on later contacts.
 */
#include "game/gameplay/TriggerBalls.h"

#include "engine/physics/Collider.h"

namespace Tovric {

void TriggerBalls::OnTriggerEnter(eng::Collider* other) {
    if (other->CompareTag("Player")) mIsPickUp = true;
}

}  // namespace Tovric
