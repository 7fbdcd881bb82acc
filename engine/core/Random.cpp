/*
 * Draws from one shared Mersenne Twister, so after Seed the order of calls decides the results.
 */
#include "engine/core/Random.h"

#include <random>

namespace eng {

namespace {
std::mt19937& Generator() {
    static std::mt19937 gen{std::random_device{}()};
    return gen;
}
}  // namespace

void Random::Seed(uint32_t seed) {
    Generator().seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    // The distribution needs min <= max.
    if (maxExclusive <= minInclusive) return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Generator());
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    // The distribution excludes its upper bound; one float higher lets max come out.
    return std::uniform_real_distribution<float>(min, std::nextafter(max, max + 1.0f))(Generator());
}

float Random::Value() {
    return Range(0.0f, 1.0f);
}

}  // namespace eng
