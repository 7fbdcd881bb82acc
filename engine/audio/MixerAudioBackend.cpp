#include "engine/audio/MixerAudioBackend.h"

#include <SDL2/SDL.h>
#include <sys/mman.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/base/Assets.h"
#include "engine/base/Background.h"
#include "engine/base/Log.h"
#include "engine/core/Time.h"

namespace eng {

namespace {
// Room for SDL's conversion of a clip, which asks for up to 16 times the clip's length (it goes
// through 32-bit floats, both channels and the new rate in place): taken from the system and
// given back to it when the clip is done, as a malloc'd block would stay resident in the
// decoding thread's heap (the window keeps freed heap, KeepHeapForRendering) for the rest of the
// run: 5.6 MB for the music.
class ConversionRoom {
public:
    explicit ConversionRoom(size_t bytes) : mBytes(std::max<size_t>(bytes, 1)) {
        mData = mmap(nullptr, mBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mData == MAP_FAILED) mData = nullptr;
    }
    ~ConversionRoom() {
        if (mData) munmap(mData, mBytes);
    }
    ConversionRoom(const ConversionRoom&) = delete;
    ConversionRoom& operator=(const ConversionRoom&) = delete;
    Uint8* Data() const { return static_cast<Uint8*>(mData); }

private:
    size_t mBytes;
    void* mData = nullptr;
};
}  // namespace

MixerAudioBackend::MixerAudioBackend(Opener open, Decoder decode)
    : mOpening(StartInBackground(std::move(open))), mDecode(std::move(decode)) {}

MixerAudioBackend::~MixerAudioBackend() {
    WaitUntilOpened();
    if (mDevice.open) CloseAudioDevice(mDevice);
}

bool MixerAudioBackend::Opened() {
    // A wait of zero only looks, so this can be called every frame without blocking.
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
    const auto* data = reinterpret_cast<const int16_t*>(bytes);
    if (steps == 0) return {std::make_shared<const std::vector<int16_t>>(data, data + length / sizeof(int16_t)), ""};
    const ConversionRoom room(static_cast<size_t>(length) * static_cast<size_t>(std::max(1, cvt.len_mult)));
    if (!room.Data()) return {nullptr, "no memory to convert " + file + " to the device's format"};
    std::copy(bytes, bytes + length, room.Data());
    cvt.buf = room.Data();
    cvt.len = static_cast<int>(length);
    if (SDL_ConvertAudio(&cvt) != 0) return {nullptr, SDL_GetError()};
    data = reinterpret_cast<const int16_t*>(room.Data());
    return {std::make_shared<const std::vector<int16_t>>(data, data + cvt.len_cvt / sizeof(int16_t)), ""};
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
    // Stored before Opened is called, because that call may run FinishOpening, which reads it.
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
