/*
 * Holds a clip, its settings and the id of the voice it started last, while AudioSystem does the
 * playing and timing. mVoice can outlast its voice: when a clip runs out the id stays here, and
 * the system answers false or 0 for it until Stop or the next Play replaces it.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/scene/FieldVisitor.h"

namespace eng {

namespace {
// Reading never creates the audio system: a source that never played has nothing in it.
AudioSystem* Find() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->FindSystem<AudioSystem>() : nullptr;
}
}  // namespace

void AudioSource::SetClip(const AudioClip& clip) {
    // Clips compare by path, so setting the same one again does not interrupt it.
    if (clip == mClip) return;
    Stop();
    mClip = clip;
}

void AudioSource::SetVolume(float volume) {
    // NaN would pass through clamp unchanged, so it is turned into silence first.
    mVolume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    if (AudioSystem* a = Find(); a && mVoice) a->SetVolume(mVoice, mVolume);
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        Log::Warning(LogCategory::Audio, "AudioSource on '" + GetObject()->Name() +
                                             "' cannot play: it is disabled or its object is inactive");
        return;
    }
    // The old voice goes first, or it would sound on under the new one with its id lost.
    Stop();
    if (!mClip) return;
    mVoice = AudioSystem::Current().Play(mClip, mVolume, mLoop);
}

void AudioSource::Stop() {
    if (!mVoice) return;
    if (AudioSystem* a = Find()) a->Stop(mVoice);
    mVoice = 0;
}

bool AudioSource::IsPlaying() const {
    const AudioSystem* a = Find();
    return a && mVoice && a->IsPlaying(mVoice);
}

float AudioSource::PlaybackTime() const {
    const AudioSystem* a = Find();
    return a && mVoice ? static_cast<float>(a->PlaybackTime(mVoice)) : 0.0f;
}

void AudioSource::OnEnable() {
    if (mPlayOnAwake) Play();
}

void AudioSource::Visit(FieldVisitor& v) {
    v.Field("mClip", mClip);
    v.Field("mVolume", mVolume);
    v.Field("mLoop", mLoop);
    v.Field("mPlayOnAwake", mPlayOnAwake);
    // Puts the loaded value through the clamp: 1.5 in a scene becomes 1.
    if (v.Loading()) SetVolume(mVolume);
}

}  // namespace eng
