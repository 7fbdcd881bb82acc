/*
 * Keeps a table of voices with their start times and lengths, and judges from running time alone
 * whether each still plays. Play adds a voice; Stop, SetBackend and OnEndOfFrame remove voices and
 * tell the backend. A voice that runs out during a frame stays in the table until the frame ends,
 * but already counts as not playing.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Time.h"

namespace eng {

AudioSystem& AudioSystem::Current() {
    return Engine::Current().GetSystem<AudioSystem>();
}

AudioSystem::AudioSystem() : mBackend(std::make_unique<SilentAudioBackend>()) {}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    // The old backend must hear of its voices before it is replaced, as the new one does not know
    // their ids.
    for (auto& [id, v] : mVoices) mBackend->Stop(id);
    mVoices.clear();
    mBackend = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
}

int AudioSystem::Play(const AudioClip& clip, float volume, bool loop) {
    // Ids count up from 1, which leaves 0 free to mean no voice.
    const int id = mNextVoice++;
    mVoices[id] = Voice{Time::RunningTime(), clip.Length(), loop};
    mBackend->Start(id, clip, volume, loop);
    return id;
}

void AudioSystem::Stop(int voice) {
    // Erasing first means the backend is told once, and not at all for an unknown id.
    if (mVoices.erase(voice)) mBackend->Stop(voice);
}

void AudioSystem::SetVolume(int voice, float volume) {
    if (mVoices.count(voice)) mBackend->SetVolume(voice, volume);
}

bool AudioSystem::Playing(const Voice& v) const {
    // Comes before the loop test, so a looping voice without length is released too, and
    // PlaybackTime never divides by 0.
    if (v.length <= 0) return false;
    return v.loop || Time::RunningTime() - v.start < v.length;
}

bool AudioSystem::IsPlaying(int voice) const {
    auto it = mVoices.find(voice);
    return it != mVoices.end() && Playing(it->second);
}

double AudioSystem::PlaybackTime(int voice) const {
    auto it = mVoices.find(voice);
    if (it == mVoices.end() || !Playing(it->second)) return 0.0;
    const Voice& v = it->second;
    const double elapsed = Time::RunningTime() - v.start;
    // With a length of 2 seconds, a looping voice is at 1 after 5 seconds.
    return v.loop ? std::fmod(elapsed, v.length) : std::min(elapsed, v.length);
}

size_t AudioSystem::PlayingCount() const {
    return static_cast<size_t>(
        std::count_if(mVoices.begin(), mVoices.end(), [this](const auto& e) { return Playing(e.second); }));
}

void AudioSystem::OnEndOfFrame() {
    mBackend->Poll();
    for (auto it = mVoices.begin(); it != mVoices.end();) {
        if (Playing(it->second)) {
            ++it;
            continue;
        }
        mBackend->Stop(it->first);
        it = mVoices.erase(it);
    }
}

}  // namespace eng
