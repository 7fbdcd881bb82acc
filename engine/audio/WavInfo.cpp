/*
 * Walks the chunks of a RIFF/WAVE file held in memory, picks out the format, the data size and the
 * optional sample count, and derives the number of frames from them. The checks for missing pieces
 * come after the walk, so the chunks may stand in any order. No sample is decoded; for block-based
 * encodings the length is a division, for others it is the count the file states.
 */
#include "engine/audio/WavInfo.h"

#include <optional>
#include <stdexcept>

namespace eng {

namespace {
// WAV numbers are little-endian. The casts to uint8_t stop a negative char from spreading its sign
// into the upper bits: bytes 0x80 0xBB give 0xBB80, which is 48000. The caller must make sure that
// both bytes exist.
uint32_t U16(std::string_view b, size_t at) {
    return static_cast<uint8_t>(b[at]) | static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8;
}
uint32_t U32(std::string_view b, size_t at) {
    return U16(b, at) | U16(b, at + 2) << 16;
}

constexpr uint32_t kExtensible = 0xFFFE;
// For these encodings each block holds one sample per channel, so the data size alone gives the
// length.
bool SizeFromBlocks(int encoding) {
    return encoding == 1 || encoding == 3 || encoding == 6 || encoding == 7;
}
}  // namespace

WavInfo ReadWavInfo(std::string_view b, const std::string& name) {
    auto fail = [&](const std::string& what) -> void { throw std::runtime_error(name + ": " + what); };
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE")
        fail("not a WAV file (no RIFF/WAVE header)");

    WavInfo info;
    bool haveFormat = false;
    uint32_t blockAlign = 0;
    std::optional<uint64_t> dataBytes, factFrames;
    // Chunks follow one another, each padded to an even length; unknown ones are skipped.
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string_view id = b.substr(at, 4);
        // Held in 64 bits so that adding a size near 4 GB to `body` cannot wrap and slip past the
        // bounds checks below.
        const uint64_t size = U32(b, at + 4);
        const size_t body = at + 8;
        if (id == "data") {
            if (body + size > b.size())
                fail("the data chunk holds " + std::to_string(size) + " bytes but the file has only " +
                     std::to_string(b.size() - body) + " after its header (truncated?)");
            dataBytes = size;
        } else if (body + size > b.size()) {
            fail("the '" + std::string(id) + "' chunk runs past the end of the file");
        } else if (id == "fmt ") {
            // The fields read below reach up to byte 15 of the chunk.
            if (size < 16) fail("the format chunk is too short");
            haveFormat = true;
            info.encoding = static_cast<int>(U16(b, body));
            info.channels = static_cast<int>(U16(b, body + 2));
            info.sampleRate = static_cast<int>(U32(b, body + 4));
            blockAlign = U16(b, body + 12);
            info.bitsPerSample = static_cast<int>(U16(b, body + 14));
            // The extensible form keeps the real encoding in the first two bytes of its sub-format.
            if (info.encoding == static_cast<int>(kExtensible) && size >= 40)
                info.encoding = static_cast<int>(U16(b, body + 24));
        } else if (id == "fact" && size >= 4) {
            factFrames = U32(b, body);
        }
        // An odd size is followed by one pad byte that the size leaves out: a 5-byte body at 20
        // puts the next chunk at 26.
        at = body + size + (size & 1);
    }

    if (!haveFormat) fail("no format ('fmt ') chunk");
    if (!dataBytes) fail("no 'data' chunk");
    if (info.channels < 1) fail("the format gives no channels");
    if (info.sampleRate < 1) fail("the format gives a sample rate of 0");
    if (SizeFromBlocks(info.encoding)) {
        if (blockAlign < 1) fail("the format gives a block size of 0");
        // With 16-bit stereo a block is 4 bytes, so 176400 data bytes are 44100 frames. A trailing
        // partial block is dropped.
        info.frames = *dataBytes / blockAlign;
    } else if (factFrames) {
        info.frames = *factFrames;
    } else {
        fail("compressed samples (encoding " + std::to_string(info.encoding) +
             ") without a 'fact' chunk: the clip's length is unknown");
    }
    return info;
}

}  // namespace eng
