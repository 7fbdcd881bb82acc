#pragma once
// The window's sound: SDL2_mixer opens the device and decodes the clips (once per path, kept
// while the backend lives); the voices are mixed by our own VoiceMixer, whose limiter keeps
// overlapping effects from clipping. When no sound device opens (a server, CI) it falls back
// to SDL's "dummy" driver, so clips still play, silently, with their real lengths; what the
// sound libraries print on the way there is kept off the console (the log says why).
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/VoiceMixer.h"

namespace eng {

class MixerAudioBackend final : public AudioBackend {
public:
    // Throws std::runtime_error when not even the dummy driver starts.
    MixerAudioBackend();
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    void Start(int voice, const AudioClip& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;

    // While the window is minimised nothing should be heard, and the engine's clock stands.
    void Pause(bool paused);
    // "pulseaudio", "alsa", "dummy", ...
    const std::string& Driver() const { return mDriver; }
    bool IsPlaying(int voice) const { return mMixer->IsPlaying(voice); }
    // The mix the device plays (its thread calls Mix); tests may mix by hand while holding
    // the device with LockDevice.
    VoiceMixer& Mixer() { return *mMixer; }
    void LockDevice(bool locked);

private:
    VoiceMixer::Samples SamplesFor(const AudioClip& clip);

    std::string mDriver;
    std::unique_ptr<VoiceMixer> mMixer;
    std::map<std::string, VoiceMixer::Samples> mSamples;
    std::set<std::string> mUnreadable;  // logged once each
};

}  // namespace eng
