#pragma once
// Opening and closing the sound device through SDL's own audio. Opening can take a tenth of a
// second or more (SDL probes every sound system it knows, and on a machine without a sound card
// ALSA's probe waits on its own device-watching thread), so the window's backend does it on a
// worker thread; nothing here touches the engine.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace eng {

class VoiceMixer;

struct AudioDeviceInfo {
    bool open = false;
    uint32_t device = 0;      // SDL's id of the open device
    std::string driver;       // "pulseaudio", "alsa", "dummy", ...
    int rate = 44100;         // the device's sample rate, in frames per second
    std::string noDeviceWhy;  // set when no real device opened and SDL's dummy driver plays instead
    std::string error;        // set when not even the dummy driver started
    // What the device plays: silence until a mix is set here. The device's thread reads it, so it
    // is set and cleared with the device locked (LockAudioDevice).
    std::shared_ptr<std::atomic<VoiceMixer*>> mix;
};

// The default device, or SDL's "dummy" driver when none opens, so clips still play, silently, at
// their real length: 16-bit stereo at the rate the device chooses, playing from the start.
// What the sound libraries print on the way is kept off the console.
AudioDeviceInfo OpenAudioDevice();
// Undoes a successful OpenAudioDevice; the device's thread has stopped when it returns.
void CloseAudioDevice(const AudioDeviceInfo& device);
void LockAudioDevice(const AudioDeviceInfo& device, bool locked);

}  // namespace eng
