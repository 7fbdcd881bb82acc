#include "game/gameplay/GameSound.h"

#include "game/audio/AudioClipDictionary.h"
#include "game/audio/AudioManager.h"
#include "game/persistence/DataManager.h"

namespace Tovric {

void GameSound::Play(AudioType type, const glm::vec3& position) {
    AudioManager* audio = AudioManager::instance();
    const AudioClipDictionary* clips = AudioClipDictionary::instance();
    if (audio && clips) audio->PlayAudio(clips->GetAudioClip(type), position);
}

void GameSound::Vibrate() {
    // The setting is read from the saved data: without it there is no setting to follow.
    if (AudioManager* audio = AudioManager::instance(); audio && DataManager::instanceExists()) audio->SetVibrate();
}

}  // namespace Tovric
