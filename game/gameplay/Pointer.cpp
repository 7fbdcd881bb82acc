/*
 * Reads the arrow's direction from forwardSign's transform, not its own.
 */
#include "game/gameplay/Pointer.h"

namespace Tovric {

glm::vec3 Pointer::GetDir() const {
    return forwardSign->GetTransform().Forward();
}

}  // namespace Tovric
