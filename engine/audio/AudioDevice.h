#pragma once
// Opening and closing the sound device through SDL2_mixer. Opening can take a tenth of a second
// or more (SDL probes every sound system it knows, and on a machine without a sound card ALSA's
// probe waits on its own device-watching thread), so the window's backend does it on a worker
// thread; nothing here touches the engine.
#include <string>

namespace eng {

struct AudioDeviceInfo {
    bool open = false;
    std::string driver;       // "pulseaudio", "alsa", "dummy", ...
    int rate = 44100;         // the device's sample rate, in frames per second
    std::string noDeviceWhy;  // set when no real device opened and SDL's dummy driver plays instead
    std::string error;        // set when not even the dummy driver started
};

// The default device, or SDL's "dummy" driver when none opens, so clips still play, silently, at
// their real length. What the sound libraries print on the way is kept off the console.
AudioDeviceInfo OpenAudioDevice();
// Undoes a successful OpenAudioDevice.
void CloseAudioDevice();

}  // namespace eng
