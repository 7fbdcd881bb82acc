#pragma once
// The game's one shared pseudo-random generator; --seed fixes it for repeatable runs.
#include <cstdint>

namespace eng {

class Random {
public:
    static void Seed(uint32_t seed);
    // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Float in [min, max].
    static float Range(float min, float max);
    static float Value();
};

}  // namespace eng
