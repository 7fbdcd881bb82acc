#pragma once
// Plays a sound effect of a kind at a world position, the way every gameplay caller does. A
// level played on its own, without the start scene's audio managers, stays silent rather than
// failing the pickup or crash that wanted the sound.
#include <glm/glm.hpp>

#include "game/audio/AudioType.h"

namespace Tovric {

struct GameSound {
    static void Play(AudioType type, const glm::vec3& position);
};

}  // namespace Tovric
