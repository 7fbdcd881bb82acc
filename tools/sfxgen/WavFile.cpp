/*
 * Builds the whole WAV image in memory, a 44-byte header followed by the samples, and writes it to
 * disk in one go. PutLE emits each number lowest byte first, whatever the machine's own byte
 * order.
 */
#include "tools/sfxgen/WavFile.h"

#include <fstream>
#include <stdexcept>

namespace sfx {

namespace {

void PutLE(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(char((value >> (8 * i)) & 0xFF));
}

}  // namespace

std::string WavBytes(const std::vector<int16_t>& samples, int sampleRate) {
    const uint32_t dataSize = uint32_t(samples.size() * 2);
    std::string out;
    out.reserve(44 + dataSize);
    out += "RIFF";
    // Counts all bytes after this field: 100 samples give 36 + 200 = 236.
    PutLE(out, 36 + dataSize, 4);
    out += "WAVEfmt ";
    PutLE(out, 16, 4);  // size of the format chunk
    PutLE(out, 1, 2);   // PCM
    PutLE(out, 1, 2);   // mono
    PutLE(out, uint32_t(sampleRate), 4);
    PutLE(out, uint32_t(sampleRate) * 2, 4);  // bytes per second
    PutLE(out, 2, 2);                         // bytes per frame
    PutLE(out, 16, 2);                        // bits per sample
    out += "data";
    PutLE(out, dataSize, 4);
    for (int16_t s : samples) PutLE(out, uint16_t(s), 2);
    return out;
}

void WriteWav(const std::string& path, const std::vector<int16_t>& samples, int sampleRate) {
    // Binary mode, or Windows would expand each 0x0A byte into two.
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    const std::string bytes = WavBytes(samples, sampleRate);
    f.write(bytes.data(), std::streamsize(bytes.size()));
    // A failed open also leaves the stream failed, so this check catches both.
    if (!f) throw std::runtime_error("cannot write '" + path + "'");
}

}  // namespace sfx
