/*
 * Plays effects through a pool that grows when every member is busy, and music through one
 * separate source. PlayAudio takes an idle AudioObject, marks it busy and activates its object;
 * AudioObject::Update counts the time down and hands it back by clearing mIsInUse. The pool needs
 * at least one member, because new ones are copied from element 0.
 */
#include "game/audio/AudioManager.h"

#include "engine/base/Application.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneLoader.h"
#include "game/persistence/DataManager.h"

namespace Tovric {

void AudioManager::Awake() {
    Singleton::Awake();
    if (IsInstance()) GetObject()->MarkPersistent();
}

void AudioManager::PlayAudio(const eng::AudioClip& audioClip, const glm::vec3& position) {
    PlayAudio(audioClip, position, audioClip.Length());
}

void AudioManager::PlayAudio(const eng::AudioClip& audioClip, const glm::vec3& position, float delayTime) {
    if (!audioClip) return;
    AudioObject& source = FreeSource();
    source.mIsInUse = true;
    source.mAudioSource->SetClip(audioClip);
    source.GetTransform().SetPosition(position);
    source.mCurrentTime = delayTime;
    // A released source sits on an inactive object, so it is activated before Play.
    source.GetObject()->SetActive(true);
    source.mAudioSource->Play();
}

AudioObject& AudioManager::FreeSource() {
    for (const auto& source : mAudioList)
        if (!source->mIsInUse) return *source;
    // All busy: the pool grows by a copy of its first member, which keeps that member's volume,
    // so sound switched off stays off.
    AudioObject* first = mAudioList.at(0).Get();
    if (!first) throw eng::NullReference("AudioManager.mAudioList[0], the pool's template, is missing");
    AudioObject* copy = eng::Instantiate(first, GetObject());
    // The template is busy here, since the loop found no idle member, so the copy's flag and
    // active state are reset before it joins the pool.
    copy->mIsInUse = false;
    copy->GetObject()->SetActive(false);
    mAudioList.push_back(copy);
    return *copy;
}

void AudioManager::PlayBGM(const eng::AudioClip& clip) {
    mBGMAudio->Stop();
    mBGMAudio->SetClip(clip);
    mBGMAudio->Play();
}

void AudioManager::StopPlayBGM() {
    mBGMAudio->Stop();
}

void AudioManager::SetMusicVolume(float volume) {
    mBGMAudio->SetVolume(volume);
}

void AudioManager::SetEffectVolume(float volume) {
    for (const auto& source : mAudioList)
        if (source && source->mAudioSource) source->mAudioSource->SetVolume(volume);
}

void AudioManager::SetVibrate() {
    // A setting of 0 turns vibration off; any other value lets the pulse through.
    if (DataManager::Require().IntData("Setting", "Shake") == 0) return;
    StartRoutine([]() -> eng::Routine {
        co_await eng::EndOfFrame{};
        eng::Application::Vibrate();
    }());
}

void AudioManager::Visit(eng::FieldVisitor& v) {
    v.Field("mAudioList", mAudioList);
    v.Field("mBGMAudio", mBGMAudio);
}

}  // namespace Tovric
