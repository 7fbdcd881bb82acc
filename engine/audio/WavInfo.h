#pragma once
// The format and length of a RIFF/WAVE sound file, read from its header. Playback backends
// decode the samples themselves; the engine needs the length, which governs how long a clip
// plays even without a sound device.
#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

struct WavInfo {
    // Encodings: 1 integer PCM, 3 floating-point PCM, 6 A-law, 7 mu-law; others (compressed)
    // are accepted when the file says how many samples they hold (a "fact" chunk).
    int encoding = 0;
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    uint64_t frames = 0;  // samples per channel

    double Length() const { return sampleRate > 0 ? static_cast<double>(frames) / sampleRate : 0.0; }
};

// `name` is put into error messages. Throws std::runtime_error saying what is wrong.
WavInfo ReadWavInfo(std::string_view bytes, const std::string& name);

}  // namespace eng
