#pragma once
// Plays a sound effect of a kind at a world position, the way every gameplay caller does. A
// level played on its own, without the start scene's audio managers, stays silent rather than
// failing the pickup or crash that wanted the sound (or the vibration).
#include <glm/glm.hpp>

#include "game/audio/AudioType.h"

namespace Tovric {

struct GameSound {
    static void Play(AudioType type, const glm::vec3& position);
    // A vibration pulse, when the player's Vibration setting allows it.
    static void Vibrate();
};

}  // namespace Tovric
