#include "engine/audio/AudioDevice.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <fcntl.h>
#include <unistd.h>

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

bool OpenMixer() {
    // Our mix writes 16-bit stereo: let the device choose only its rate.
    return Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) == 0;
}
}  // namespace

AudioDeviceInfo OpenAudioDevice() {
    const QuietStderr quiet;
    AudioDeviceInfo info;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        info.error = std::string("cannot start sound, not even silently: ") + SDL_GetError();
        return info;
    }
    if (!OpenMixer()) {
        info.noDeviceWhy = SDL_GetError();
        // Switching the driver in place keeps the subsystem initialised, so the mixer does not
        // start it again (and probe every driver again) on its own. SDL keeps errors per thread,
        // so the ones read here are this attempt's.
        if (SDL_AudioInit("dummy") != 0 || !OpenMixer()) {
            info.error = std::string("cannot start sound, not even silently: ") + SDL_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return info;
        }
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    info.driver = driver ? driver : "";
    int channels = 2;
    Uint16 format = AUDIO_S16SYS;
    Mix_QuerySpec(&info.rate, &format, &channels);
    info.open = true;
    return info;
}

void CloseAudioDevice() {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace eng
