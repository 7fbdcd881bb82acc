/*
 * Looks up the clip for the kind in the dictionary and passes it to the audio manager, but only
 * when both exist.
 */
#include "game/gameplay/GameSound.h"

#include "game/audio/AudioClipDictionary.h"
#include "game/audio/AudioManager.h"

namespace Tovric {

void GameSound::Play(AudioType type, const glm::vec3& position) {
    AudioManager* audio = AudioManager::instance();
    const AudioClipDictionary* clips = AudioClipDictionary::instance();
    if (audio && clips) audio->PlayAudio(clips->GetAudioClip(type), position);
}

}  // namespace Tovric
