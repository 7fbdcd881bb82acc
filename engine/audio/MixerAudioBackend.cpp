#include "engine/audio/MixerAudioBackend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/base/Assets.h"
#include "engine/base/Background.h"
#include "engine/base/Log.h"
#include "engine/core/Time.h"

namespace eng {

MixerAudioBackend::MixerAudioBackend(Opener open, Decoder decode)
    : mOpening(StartInBackground(std::move(open))), mDecode(std::move(decode)) {}

MixerAudioBackend::~MixerAudioBackend() {
    WaitUntilOpened();
    if (mDevice.open) CloseAudioDevice(mDevice);
}

bool MixerAudioBackend::Opened() {
    if (!mOpened && mOpening.wait_for(std::chrono::seconds(0)) == std::future_status::ready) FinishOpening();
    return mOpened;
}

void MixerAudioBackend::WaitUntilOpened() {
    if (!mOpened) {
        mOpening.wait();
        FinishOpening();
    }
    StartDecoded(true);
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
    // Clips decode to the device's format, so the kept voices' clips start decoding now.
    StartDecoded(false);
    // Voices go in before the device starts pulling the mix, so they all begin together.
    LockAudioDevice(mDevice, true);
    mDevice.mix->store(mMixer.get(), std::memory_order_release);
    LockAudioDevice(mDevice, false);
    Log::Info(LogCategory::Audio, "sound through " + mDevice.driver + " at " + std::to_string(mDevice.rate) + " Hz");
}

void MixerAudioBackend::StartDecoded(bool wait) {
    if (!mMixer) return;
    for (const auto& [voice, kept] : mKept)
        if (kept.clip) SamplesFor(kept.clip);
    for (auto it = mDecoding.begin(); it != mDecoding.end();) {
        if (!wait && it->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++it;
            continue;
        }
        Decoded decoded = it->second.get();
        if (decoded.samples) {
            mSamples[it->first] = std::move(decoded.samples);
        } else {
            mUnreadable.insert(it->first);
            Log::Error(LogCategory::Audio, "sound '" + it->first + "' cannot be played: " + decoded.error);
        }
        it = mDecoding.erase(it);
    }
    for (auto it = mKept.begin(); it != mKept.end();) {
        const KeptVoice& kept = it->second;
        if (kept.clip && mDecoding.count(kept.clip.Path())) {
            ++it;
            continue;
        }
        if (VoiceMixer::Samples samples = kept.clip ? SamplesFor(kept.clip) : nullptr)
            StartOnMixer(it->first, samples, kept);
        it = mKept.erase(it);
    }
}

MixerAudioBackend::Decoded MixerAudioBackend::DecodeWav(const std::string& file, int rate) {
    // SDL keeps its errors per thread, so the ones read here are this load's.
    SDL_AudioSpec spec{};
    Uint8* bytes = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.c_str(), &spec, &bytes, &length)) return {nullptr, SDL_GetError()};
    std::unique_ptr<Uint8, void (*)(Uint8*)> wav(bytes, SDL_FreeWAV);
    // To the mix's format: 16-bit stereo at the device's rate.
    SDL_AudioCVT cvt;
    const int steps = SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, 2, rate);
    if (steps < 0) return {nullptr, SDL_GetError()};
    std::vector<Uint8> converted(static_cast<size_t>(length) * static_cast<size_t>(std::max(1, cvt.len_mult)));
    std::copy(bytes, bytes + length, converted.begin());
    size_t convertedLength = length;
    if (steps > 0) {
        cvt.buf = converted.data();
        cvt.len = static_cast<int>(length);
        if (SDL_ConvertAudio(&cvt) != 0) return {nullptr, SDL_GetError()};
        convertedLength = static_cast<size_t>(cvt.len_cvt);
    }
    const auto* data = reinterpret_cast<const int16_t*>(converted.data());
    return {std::make_shared<const std::vector<int16_t>>(data, data + convertedLength / sizeof(int16_t)), ""};
}

VoiceMixer::Samples MixerAudioBackend::SamplesFor(const AudioClip& clip) {
    auto it = mSamples.find(clip.Path());
    if (it != mSamples.end()) return it->second;
    if (mUnreadable.count(clip.Path()) || mDecoding.count(clip.Path())) return nullptr;
    mDecoding.emplace(clip.Path(), StartInBackground([decode = mDecode, file = Assets::Path(clip.Path()),
                                                      rate = mDevice.rate] { return decode(file, rate); }));
    return nullptr;
}

void MixerAudioBackend::StartOnMixer(int voice, const VoiceMixer::Samples& samples, const KeptVoice& kept) {
    const double late = std::max(0.0, Time::RunningTime() - kept.startedAt);
    mMixer->Start(voice, samples, kept.volume, kept.loop, static_cast<size_t>(std::llround(late * mDevice.rate)));
}

void MixerAudioBackend::Keep(int voice, const AudioClip& clip, float volume, bool loop) {
    mKept[voice] = KeptVoice{clip, volume, loop, Time::RunningTime()};
}

void MixerAudioBackend::Start(int voice, const AudioClip& clip, float volume, bool loop) {
    if (!Opened()) return Keep(voice, clip, volume, loop);
    if (!mMixer) return;
    const KeptVoice now{clip, volume, loop, Time::RunningTime()};
    if (VoiceMixer::Samples samples = clip ? SamplesFor(clip) : nullptr) {
        mKept.erase(voice);
        StartOnMixer(voice, samples, now);
    } else if (clip && mDecoding.count(clip.Path())) {
        // What the voice played before ends now, as it would if the new clip were ready.
        mMixer->Stop(voice);
        mKept[voice] = now;
    }
}

void MixerAudioBackend::Stop(int voice) {
    mKept.erase(voice);
    if (Opened() && mMixer) mMixer->Stop(voice);
}

void MixerAudioBackend::SetVolume(int voice, float volume) {
    if (auto it = mKept.find(voice); it != mKept.end())
        it->second.volume = volume;
    else if (Opened() && mMixer)
        mMixer->SetVolume(voice, volume);
}

void MixerAudioBackend::Poll() {
    if (Opened()) StartDecoded(false);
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
    LockAudioDevice(mDevice, locked);
}

}  // namespace eng
