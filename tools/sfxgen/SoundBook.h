#pragma once
// The game's sound effects, one per kind of sound, described as a few tones each.
#include <string>
#include <vector>

#include "tools/sfxgen/Tone.h"

namespace sfx {

struct SoundSpec {
    std::string file;  // under assets/audio/
    std::vector<Tone> tones;
};

const std::vector<SoundSpec>& SoundBook();

}  // namespace sfx
