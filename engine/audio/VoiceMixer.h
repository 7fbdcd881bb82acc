#pragma once
// The window's mix: every playing voice summed in floating point, then held under full scale by
// a peak limiter, so that any number of effects at once never clip. A voice whose peak would
// cross the ceiling pulls the whole mix down at once; the gain then comes back over about a
// tenth of a second. Voices are 16-bit stereo sample data in the device's format. The device
// calls Mix on its own thread; the rest is called from the main thread.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace eng {

class VoiceMixer {
public:
    using Samples = std::shared_ptr<const std::vector<int16_t>>;  // interleaved left, right
    static constexpr float kCeiling = 0.89f;                      // about -1 dB of full scale

    explicit VoiceMixer(int sampleRate);

    // `fromFrame` skips into the clip (wrapping when it loops): a voice that starts late plays
    // from where it would be by now.
    void Start(int voice, Samples samples, float volume, bool loop, size_t fromFrame = 0);
    void Stop(int voice);
    void SetVolume(int voice, float volume);
    bool IsPlaying(int voice) const;
    // Silence, with every voice held where it is.
    void SetPaused(bool paused);

    // Writes `frames` stereo frames of the mix and moves every voice on by as much.
    void Mix(int16_t* out, int frames);

private:
    struct Voice {
        int id = 0;
        Samples samples;
        size_t frame = 0;
        float volume = 1;
        bool loop = false;
    };

    mutable std::mutex mMutex;
    std::vector<Voice> mVoices;
    std::vector<float> mSum;
    float mGain = 1;
    float mRelease;  // share of the way back to unity gain per frame
    bool mPaused = false;
};

}  // namespace eng
