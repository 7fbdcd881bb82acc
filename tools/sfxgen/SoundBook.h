#pragma once
// The game's sound effects, one per kind of sound, described as a few tones each, and the
// background music loop.
#include <string>
#include <vector>

#include "tools/sfxgen/Tone.h"

namespace sfx {

struct SoundSpec {
    std::string file;  // under assets/audio/
    std::vector<Tone> tones;
    float peak = 0.8f;  // loudest sample, of full scale
    float length = 0;   // seconds; 0: until the last tone ends (a loop needs its exact length)
};

const std::vector<SoundSpec>& SoundBook();

}  // namespace sfx
