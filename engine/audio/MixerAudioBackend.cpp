#include "engine/audio/MixerAudioBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

#include "engine/base/Assets.h"
#include "engine/base/Log.h"

namespace eng {

namespace {
// With no sound card, ALSA prints its complaints straight to the standard error while SDL
// tries it; SDL's own error says enough, and goes to the log.
class QuietStderr {
public:
    QuietStderr() : mSaved(dup(STDERR_FILENO)) {
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, STDERR_FILENO);
            close(null);
        }
    }
    ~QuietStderr() {
        if (mSaved < 0) return;
        dup2(mSaved, STDERR_FILENO);
        close(mSaved);
    }

private:
    int mSaved;
};

bool OpenDevice() {
    const QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    // Our mix writes 16-bit stereo: let the device choose only its rate.
    if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

void MixHook(void* backend, Uint8* stream, int bytes) {
    static_cast<MixerAudioBackend*>(backend)->Mixer().Mix(reinterpret_cast<int16_t*>(stream), bytes / 4);
}
}  // namespace

MixerAudioBackend::MixerAudioBackend() {
    if (!OpenDevice()) {
        const std::string why = SDL_GetError();
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (!OpenDevice())
            throw std::runtime_error("cannot start sound, not even silently: " + std::string(SDL_GetError()));
        Log::Info(LogCategory::Audio, "no sound device (" + why + "): clips play silently");
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    mDriver = driver ? driver : "";
    int rate = 44100, channels = 2;
    Uint16 format = AUDIO_S16SYS;
    Mix_QuerySpec(&rate, &format, &channels);
    mMixer = std::make_unique<VoiceMixer>(rate);
    Mix_HookMusic(&MixHook, this);
    Log::Info(LogCategory::Audio, "sound through " + mDriver + " at " + std::to_string(rate) + " Hz");
}

MixerAudioBackend::~MixerAudioBackend() {
    Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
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

void MixerAudioBackend::Start(int voice, const AudioClip& clip, float volume, bool loop) {
    VoiceMixer::Samples samples = clip ? SamplesFor(clip) : nullptr;
    if (samples) mMixer->Start(voice, std::move(samples), volume, loop);
}

void MixerAudioBackend::Stop(int voice) {
    mMixer->Stop(voice);
}

void MixerAudioBackend::SetVolume(int voice, float volume) {
    mMixer->SetVolume(voice, volume);
}

void MixerAudioBackend::Pause(bool paused) {
    mMixer->SetPaused(paused);
}

void MixerAudioBackend::LockDevice(bool locked) {
    if (locked)
        SDL_LockAudio();
    else
        SDL_UnlockAudio();
}

}  // namespace eng
