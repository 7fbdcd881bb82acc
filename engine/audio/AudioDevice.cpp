#include "engine/audio/AudioDevice.h"

#include <SDL2/SDL.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstring>

#include "engine/audio/VoiceMixer.h"

namespace eng {

namespace {
// With no sound card, ALSA prints its complaints straight to the standard error while SDL tries
// it; SDL's own error says enough, and goes to the log. The engine's log writes to the standard
// output, so nothing of ours is lost while this holds.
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
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int mSaved;
};

void Pull(void* mix, Uint8* stream, int bytes) {
    VoiceMixer* mixer = static_cast<std::atomic<VoiceMixer*>*>(mix)->load(std::memory_order_acquire);
    if (mixer)
        mixer->Mix(reinterpret_cast<int16_t*>(stream), bytes / 4);
    else
        std::memset(stream, 0, static_cast<size_t>(bytes));
}

bool OpenDevice(AudioDeviceInfo& info) {
    // Our mix writes 16-bit stereo: let the device choose only its rate.
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &Pull;
    want.userdata = info.mix.get();
    SDL_AudioSpec have{};
    info.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (info.device == 0) return false;
    info.rate = have.freq;
    return true;
}
}  // namespace

AudioDeviceInfo OpenAudioDevice() {
    const QuietStderr quiet;
    AudioDeviceInfo info;
    info.mix = std::make_shared<std::atomic<VoiceMixer*>>(nullptr);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        info.error = std::string("cannot start sound, not even silently: ") + SDL_GetError();
        return info;
    }
    if (!OpenDevice(info)) {
        info.noDeviceWhy = SDL_GetError();
        // Switching the driver in place keeps the subsystem initialised, so that it does not
        // start again (and probe every driver again) on its own. SDL keeps errors per thread,
        // so the ones read here are this attempt's.
        if (SDL_AudioInit("dummy") != 0 || !OpenDevice(info)) {
            info.error = std::string("cannot start sound, not even silently: ") + SDL_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return info;
        }
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    info.driver = driver ? driver : "";
    info.open = true;
    SDL_PauseAudioDevice(info.device, 0);
    return info;
}

void CloseAudioDevice(const AudioDeviceInfo& device) {
    SDL_CloseAudioDevice(device.device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void LockAudioDevice(const AudioDeviceInfo& device, bool locked) {
    if (locked)
        SDL_LockAudioDevice(device.device);
    else
        SDL_UnlockAudioDevice(device.device);
}

}  // namespace eng
