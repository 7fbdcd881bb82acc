/*
 * Plays each effect on an idle source of the pool, which grows when all are busy, and sets the
 * music source to its base level times a dip gain. PlayAudio looks up the clip's kind and starts a
 * dip for the four loud ones; Update holds the dip, then fades the gain back to 1. Changes of
 * level or gain both go through ApplyMusicVolume, so neither overwrites the other. Awake must read
 * the base level before Start, which may already apply it.
 */
#include "game/audio/AudioManager.h"

#include <algorithm>

#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneLoader.h"
#include "game/audio/AudioClipDictionary.h"
#include "game/persistence/DataManager.h"

namespace Tovric {

namespace {

// The moments of a run that must be heard over the music: it dips under them.
bool DucksMusic(AudioType type) {
    return type == AudioType::Crash || type == AudioType::Fail || type == AudioType::LevelFinish ||
           type == AudioType::Unlock;
}

}  // namespace

void AudioManager::Awake() {
    Singleton::Awake();
    // A manager that is not the instance stops here: it is not made persistent, and Start leaves
    // the music alone for it too.
    if (!IsInstance()) return;
    GetObject()->MarkPersistent();
    if (mBGMAudio) mMusicVolume = mBGMAudio->Volume();
}

void AudioManager::Start() {
    if (IsInstance()) SetMusicOn(StoredMusicOn());
}

void AudioManager::PlayAudio(const eng::AudioClip& audioClip, const glm::vec3& position) {
    PlayAudio(audioClip, position, audioClip.Length());
}

void AudioManager::PlayAudio(const eng::AudioClip& audioClip, const glm::vec3& position, float delayTime) {
    if (!audioClip) return;
    // Callers hand over the clip of a kind; the dictionary tells which kind it was.
    const AudioType* type =
        AudioClipDictionary::instanceExists() ? AudioClipDictionary::instance()->TypeOf(audioClip) : nullptr;
    if (eng::Log::DebugEnabled(eng::LogCategory::Audio))
        eng::Log::Debug(eng::LogCategory::Audio,
                        "effect " + (type ? AudioTypeName(*type) : std::string("(no kind)")) + " " + audioClip.Path());
    // The dip lasts the clip's length even when the caller frees the source after another
    // delayTime.
    if (type && DucksMusic(*type)) DuckMusic(audioClip.Length());
    AudioObject& source = FreeSource();
    source.mIsInUse = true;
    source.mAudioSource->SetClip(audioClip);
    source.GetTransform().SetPosition(position);
    source.mCurrentTime = delayTime;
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
    // The template is busy whenever the pool grows, so the copy's flag is cleared; PlayAudio then
    // claims and activates it like any idle source.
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
    mMusicVolume = volume;
    ApplyMusicVolume();
}

void AudioManager::SetEffectVolume(float volume) {
    for (const auto& source : mAudioList)
        if (source && source->mAudioSource) source->mAudioSource->SetVolume(volume);
}

void AudioManager::SetVibrate() {
    if (DataManager::Require().IntData("Setting", "Shake") == 0) return;
    StartRoutine([]() -> eng::Routine {
        co_await eng::EndOfFrame{};
        eng::Application::Vibrate();
    }());
}

void AudioManager::SetMusicOn(bool on) {
    mMusicOn = on;
    if (!mBGMAudio) return;
    // Music that already plays is left to run on, so switching on twice does not restart the loop.
    if (!on) {
        mBGMAudio->Stop();
    } else if (!mBGMAudio->IsPlaying()) {
        ApplyMusicVolume();
        mBGMAudio->Play();
    }
}

bool AudioManager::StoredMusicOn() {
    // A missing key reads as its first-run value, on.
    DataManager* data = DataManager::instance();
    return !data || data->BoolData("Setting", "Music");
}

void AudioManager::DuckMusic(float seconds) {
    // Overlapping dips keep the longer hold: a 0.5 s effect with 2 s still left leaves 2 s.
    mDuckLeft = std::max(mDuckLeft, seconds);
    mDuckGain = kDuckGain;
    ApplyMusicVolume();
}

void AudioManager::Update() {
    if (mDuckGain >= 1) return;
    const float dt = eng::Time::DeltaTime();
    if (mDuckLeft > 0) {
        // The frame that uses up the hold still returns at full depth; the fade starts on the next
        // one.
        mDuckLeft -= dt;
        return;
    }
    // The gain climbs (1 - 0.3) / 0.5 = 1.4 a second, so a 0.1 s frame takes it from 0.3 to 0.44;
    // min stops it at exactly 1, which ends the work in Update.
    mDuckGain = std::min(1.0f, mDuckGain + dt * (1 - kDuckGain) / kDuckReleaseSeconds);
    ApplyMusicVolume();
}

void AudioManager::ApplyMusicVolume() {
    if (mBGMAudio) mBGMAudio->SetVolume(mMusicVolume * mDuckGain);
}

void AudioManager::Visit(eng::FieldVisitor& v) {
    v.Field("mAudioList", mAudioList);
    v.Field("mBGMAudio", mBGMAudio);
}

}  // namespace Tovric
