#include "engine/audio/MixerAudioBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/base/Assets.h"
#include "engine/base/Background.h"
#include "engine/base/Log.h"
#include "engine/core/Time.h"

namespace eng {

namespace {
void MixHook(void* mixer, Uint8* stream, int bytes) {
    static_cast<VoiceMixer*>(mixer)->Mix(reinterpret_cast<int16_t*>(stream), bytes / 4);
}
}  // namespace

MixerAudioBackend::MixerAudioBackend(Opener open) : mOpening(StartInBackground(std::move(open))) {}

MixerAudioBackend::~MixerAudioBackend() {
    WaitUntilOpened();
    if (!mDevice.open) return;
    Mix_HookMusic(nullptr, nullptr);
    CloseAudioDevice();
}

bool MixerAudioBackend::Opened() {
    if (!mOpened && mOpening.wait_for(std::chrono::seconds(0)) == std::future_status::ready) FinishOpening();
    return mOpened;
}

void MixerAudioBackend::WaitUntilOpened() {
    if (mOpened) return;
    mOpening.wait();
    FinishOpening();
}

void MixerAudioBackend::FinishOpening() {
    mOpened = true;
    mDevice = mOpening.get();
    if (!mDevice.open) {
        // The game plays on without sound; the engine still times every clip.
        Log::Error(LogCategory::Audio, mDevice.error);
        mKept.clear();
        return;
    }
    if (!mDevice.noDeviceWhy.empty())
        Log::Info(LogCategory::Audio, "no sound device (" + mDevice.noDeviceWhy + "): clips play silently");
    mMixer = std::make_unique<VoiceMixer>(mDevice.rate);
    mMixer->SetPaused(mPaused);
    for (const auto& [voice, kept] : mKept) StartOnMixer(voice, kept.clip, kept.volume, kept.loop, kept.startedAt);
    mKept.clear();
    // Voices go in before the device starts pulling the mix, so they all begin together.
    Mix_HookMusic(&MixHook, mMixer.get());
    Log::Info(LogCategory::Audio, "sound through " + mDevice.driver + " at " + std::to_string(mDevice.rate) + " Hz");
}

VoiceMixer::Samples MixerAudioBackend::SamplesFor(const AudioClip& clip) {
    auto it = mSamples.find(clip.Path());
    if (it != mSamples.end()) return it->second;
    if (mUnreadable.count(clip.Path())) return nullptr;
    // The mixer converts the file to the device's format as it loads it.
    Mix_Chunk* chunk = Mix_LoadWAV(Assets::Path(clip.Path()).c_str());
    if (!chunk) {
        mUnreadable.insert(clip.Path());
        Log::Error(LogCategory::Audio, "sound '" + clip.Path() + "' cannot be played: " + Mix_GetError());
        return nullptr;
    }
    const auto* data = reinterpret_cast<const int16_t*>(chunk->abuf);
    auto samples = std::make_shared<const std::vector<int16_t>>(data, data + chunk->alen / sizeof(int16_t));
    Mix_FreeChunk(chunk);
    return mSamples[clip.Path()] = samples;
}

void MixerAudioBackend::StartOnMixer(int voice, const AudioClip& clip, float volume, bool loop, double startedAt) {
    VoiceMixer::Samples samples = clip ? SamplesFor(clip) : nullptr;
    if (!samples) return;
    const double late = std::max(0.0, Time::RunningTime() - startedAt);
    mMixer->Start(voice, std::move(samples), volume, loop, static_cast<size_t>(std::llround(late * mDevice.rate)));
}

void MixerAudioBackend::Start(int voice, const AudioClip& clip, float volume, bool loop) {
    if (!Opened())
        mKept[voice] = KeptVoice{clip, volume, loop, Time::RunningTime()};
    else if (mMixer)
        StartOnMixer(voice, clip, volume, loop, Time::RunningTime());
}

void MixerAudioBackend::Stop(int voice) {
    if (!Opened())
        mKept.erase(voice);
    else if (mMixer)
        mMixer->Stop(voice);
}

void MixerAudioBackend::SetVolume(int voice, float volume) {
    if (!Opened()) {
        if (auto it = mKept.find(voice); it != mKept.end()) it->second.volume = volume;
    } else if (mMixer) {
        mMixer->SetVolume(voice, volume);
    }
}

void MixerAudioBackend::Poll() {
    Opened();
}

void MixerAudioBackend::Pause(bool paused) {
    mPaused = paused;
    if (Opened() && mMixer) mMixer->SetPaused(paused);
}

const std::string& MixerAudioBackend::Driver() {
    WaitUntilOpened();
    return mDevice.driver;
}

bool MixerAudioBackend::IsPlaying(int voice) {
    WaitUntilOpened();
    return mMixer && mMixer->IsPlaying(voice);
}

VoiceMixer& MixerAudioBackend::Mixer() {
    WaitUntilOpened();
    return *mMixer;
}

void MixerAudioBackend::LockDevice(bool locked) {
    WaitUntilOpened();
    if (locked)
        SDL_LockAudio();
    else
        SDL_UnlockAudio();
}

}  // namespace eng
