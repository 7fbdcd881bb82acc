#pragma once
// Writes canonical PCM WAV files (RIFF, 16-bit, mono).
#include <cstdint>
#include <string>
#include <vector>

namespace sfx {

std::string WavBytes(const std::vector<int16_t>& samples, int sampleRate);
void WriteWav(const std::string& path, const std::vector<int16_t>& samples, int sampleRate);

}  // namespace sfx
