#pragma once
// Renders a list of tones into 16-bit mono samples. Everything is computed from the
// description alone (no library random numbers), so the same description always gives the
// same bytes on every machine.
#include <cstdint>
#include <vector>

#include "tools/sfxgen/Tone.h"

namespace sfx {

constexpr int kSampleRate = 22050;

// The mix is scaled so that its loudest sample reaches `peak` of full scale. With a `length`
// the result has exactly that many seconds of samples (rounded), tones cut off at its end.
std::vector<int16_t> Render(const std::vector<Tone>& tones, float peak = 0.8f, float length = 0);

}  // namespace sfx
