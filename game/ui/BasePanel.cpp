/*
 * Plays the button click at the panel's position, fetching the audio manager and clip anew on each
 * call.
 */
#include "game/ui/BasePanel.h"

#include "game/audio/AudioClipDictionary.h"
#include "game/audio/AudioManager.h"

namespace Tovric {

void BasePanel::PlayClickSound() const {
    AudioManager::Require().PlayAudio(AudioClipDictionary::Require().GetAudioClip(AudioType::ButtonClick),
                                      GetTransform().Position());
}

}  // namespace Tovric
