#pragma once
// One voice of a sound effect: a waveform gliding between two pitches under a short envelope.
namespace sfx {

enum class Wave { Sine, Square, Triangle, Noise };

struct Tone {
    float start = 0;  // seconds from the start of the effect
    float duration = 0.1f;
    float freqFrom = 440;  // Hz; noise ignores pitch
    float freqTo = 440;
    Wave wave = Wave::Sine;
    float gain = 1;
    float attack = 0.005f;  // seconds to full level
    float decay = 0;        // exponential fall per second after the attack
    float lowPass = 1;      // 0..1 smoothing for noise: 1 leaves it raw, smaller is darker
};

}  // namespace sfx
