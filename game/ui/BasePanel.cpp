/*
 * Looks up the clip for a sound kind and plays it where the panel stands.
 */
#include "game/ui/BasePanel.h"

#include "game/audio/AudioClipDictionary.h"
#include "game/audio/AudioManager.h"

namespace Tovric {

void BasePanel::PlaySound(AudioType type) const {
    AudioManager::Require().PlayAudio(AudioClipDictionary::Require().GetAudioClip(type), GetTransform().Position());
}

}  // namespace Tovric
