/*
 * Mixes all tones of a sound into one float buffer, then scales the sum so its loudest sample
 * reaches the requested peak and rounds it to 16 bits. For each sample, Render multiplies the
 * tone's gain by Envelope and Oscillator. Phase, noise state and smoothing live in Render and
 * restart with each tone, so a tone's waveform does not depend on the tones before it.
 */
#include "tools/sfxgen/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sfx {

namespace {

// Fades over the last few milliseconds of every tone, so that no tone ends in a click.
constexpr float kRelease = 0.004f;

float Oscillator(Wave wave, double phase, uint32_t& noise, float& smoothed, float lowPass) {
    const double frac = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine:
            return float(std::sin(2 * std::numbers::pi * frac));
        case Wave::Square:
            return frac < 0.5 ? 0.6f : -0.6f;
        case Wave::Triangle:
            return float(frac < 0.5 ? 4 * frac - 1 : 3 - 4 * frac);
        case Wave::Noise: {
            // Xorshift step: the state must start nonzero, since zero would stay zero forever.
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            const float raw = float(noise) / float(UINT32_MAX) * 2 - 1;
            smoothed += (raw - smoothed) * lowPass;
            return smoothed;
        }
    }
    return 0;
}

float Envelope(const Tone& t, float local) {
    const float rise = t.attack > 0 ? std::min(1.0f, local / t.attack) : 1.0f;
    const float fall = std::exp(-t.decay * std::max(0.0f, local - t.attack));
    // Reaches 0 at the tone's end: a 0.05 s tone starts fading at 0.046 s.
    const float release = std::clamp((t.duration - local) / kRelease, 0.0f, 1.0f);
    return rise * fall * release;
}

}  // namespace

std::vector<int16_t> Render(const std::vector<Tone>& tones, float peak, float fixedLength) {
    float length = fixedLength;
    if (length <= 0)
        for (const Tone& t : tones) length = std::max(length, t.start + t.duration);
    // Rounding up keeps a last partial sample; a fixed 8 s gives exactly 176400 samples.
    std::vector<float> mix(
        fixedLength > 0 ? size_t(std::lround(length * kSampleRate)) : size_t(std::ceil(length * kSampleRate)), 0.0f);

    for (const Tone& t : tones) {
        const size_t first = size_t(std::lround(t.start * kSampleRate));
        const size_t count = size_t(std::lround(t.duration * kSampleRate));
        double phase = 0;
        uint32_t noise = 0x9E3779B9u;
        float smoothed = 0;
        for (size_t i = 0; i < count && first + i < mix.size(); ++i) {
            const float local = float(i) / kSampleRate;
            const float freq = t.freqFrom + (t.freqTo - t.freqFrom) * (local / t.duration);
            mix[first + i] += t.gain * Envelope(t, local) * Oscillator(t.wave, phase, noise, smoothed, t.lowPass);
            // Adding up phase step by step keeps the wave continuous while the pitch glides.
            phase += double(freq) / kSampleRate;
        }
    }

    float loudest = 0;
    for (float s : mix) loudest = std::max(loudest, std::abs(s));
    // An empty or silent mix stays silent instead of dividing by zero. A peak above 1 would
    // overflow 16 bits.
    const float scale = loudest > 0 ? peak / loudest : 0;
    std::vector<int16_t> out(mix.size());
    for (size_t i = 0; i < mix.size(); ++i) out[i] = int16_t(std::lround(mix[i] * scale * 32767));
    return out;
}

}  // namespace sfx
