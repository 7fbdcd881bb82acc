/*
 * Adds the audio manager, its pooled source and the clip dictionary to the engine's component
 * registry in one call.
 */
#include "game/audio/AudioRegistration.h"

#include "engine/scene/Registry.h"
#include "game/audio/AudioClipDictionary.h"
#include "game/audio/AudioManager.h"
#include "game/audio/AudioObject.h"

namespace Tovric {

void RegisterAudio() {
    eng::Registry::AddComponent<AudioManager>();
    eng::Registry::AddComponent<AudioObject>();
    eng::Registry::AddComponent<AudioClipDictionary>();
}

}  // namespace Tovric
