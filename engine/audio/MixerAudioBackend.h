#pragma once
// The window's sound: SDL opens the device and decodes the clips (WAV files, once per path, kept
// while the backend lives); the voices are mixed by our own VoiceMixer, whose limiter keeps
// overlapping effects from clipping. With no sound device (a server, CI) SDL's "dummy" driver
// plays instead, so clips still play, silently, with their real lengths.
//
// The device opens on a worker thread so that the first frames do not wait for it, and each clip
// is decoded on one the first time it plays (the music takes a good part of the first frames'
// time otherwise). Voices the engine starts meanwhile are kept, and begin when the device and
// their clip are ready, at the point they would have reached by then, so what is heard keeps to
// the engine's clock.
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/VoiceMixer.h"

namespace eng {

class MixerAudioBackend final : public AudioBackend {
public:
    using Opener = std::function<AudioDeviceInfo()>;
    // A clip's samples in the device's format, or why the mixer could not read it.
    struct Decoded {
        VoiceMixer::Samples samples;
        std::string error;
    };
    // Reads a sound file to interleaved 16-bit stereo samples at `rate` frames per second; called
    // on a worker thread once the device is open.
    using Decoder = std::function<Decoded(const std::string& file, int rate)>;
    static Decoded DecodeWav(const std::string& file, int rate);

    // Starts opening the device with `open`; clips are decoded with `decode` (tests pass their own
    // to hold the device or a clip back).
    explicit MixerAudioBackend(Opener open = OpenAudioDevice, Decoder decode = DecodeWav);
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    void Start(int voice, const AudioClip& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    void Poll() override;

    // While the window is minimised nothing should be heard, and the engine's clock stands.
    void Pause(bool paused);
    // True once the device opened (or failed to); the voices kept until then are playing, or
    // wait for their clip to be decoded.
    bool Opened();

    // For tests and diagnostics; each waits for the device and every clip being decoded first.
    // "pulseaudio", "alsa", "dummy", ...; empty when no device started at all.
    const std::string& Driver();
    bool IsPlaying(int voice);
    // The mix the device plays (its thread calls Mix); tests may mix by hand while holding the
    // device with LockDevice. Only valid when a device opened.
    VoiceMixer& Mixer();
    void LockDevice(bool locked);

private:
    struct KeptVoice {
        AudioClip clip;
        float volume;
        bool loop;
        double startedAt;  // engine running time
    };
    void WaitUntilOpened();
    void FinishOpening();
    // Starts the kept voices whose clips are decoded; with `wait`, waits for every clip first.
    void StartDecoded(bool wait);
    void Keep(int voice, const AudioClip& clip, float volume, bool loop);
    void StartOnMixer(int voice, const VoiceMixer::Samples& samples, const KeptVoice& kept);
    // Samples already decoded; null while decoding (which this starts) or when unreadable.
    VoiceMixer::Samples SamplesFor(const AudioClip& clip);

    std::future<AudioDeviceInfo> mOpening;
    Decoder mDecode;
    AudioDeviceInfo mDevice;
    bool mOpened = false;
    std::unique_ptr<VoiceMixer> mMixer;  // null until the device is open, and when none opened
    std::map<int, KeptVoice> mKept;      // started before the device or their clip was ready
    bool mPaused = false;
    std::map<std::string, VoiceMixer::Samples> mSamples;
    std::map<std::string, std::future<Decoded>> mDecoding;
    std::set<std::string> mUnreadable;  // logged once each
};

}  // namespace eng
