/*
 * Assembles WAV files in memory from small helpers and checks the length and channel count that
 * the header reader finds in them, or the error it throws. The helpers nest: integers go into
 * chunks, chunks into a whole file, so a case can reorder, drop or falsify one part. The clip
 * tests then go through the asset folder, where the same kinds of failure must name the path that
 * was asked for.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavInfo.h"
#include "engine/base/FileUtil.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/TestSupport.h"

using namespace eng;

namespace {

// Writes the lowest byte first, as WAV stores its numbers: Le(44100, 2) gives the bytes 44 AC in
// hex. No more than 4 bytes may be asked for, since shifting a 32-bit value by 32 or more is
// undefined.
std::string Le(uint32_t v, int bytes) {
    std::string s;
    for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    return s;
}
// A claimed size makes the header lie about the body; the default of UINT32_MAX means the true
// size. An odd body gets a padding byte that the size leaves out, so "abcde" claims 5 bytes but
// takes up 6.
std::string Chunk(const std::string& id, const std::string& body, uint32_t claimedSize = UINT32_MAX) {
    std::string c = id + Le(claimedSize == UINT32_MAX ? static_cast<uint32_t>(body.size()) : claimedSize, 4) + body;
    if (body.size() % 2) c.push_back('\0');
    return c;
}
// The block is the number of bytes in one frame: 2 channels of 16 bits make 4. Mono at 4 bits
// rounds down to 0, so such a file's length cannot be worked out from its block size.
std::string Fmt(int encoding, int channels, int rate, int bits, int extra = 0) {
    const int block = channels * bits / 8;
    std::string f = Le(encoding, 2) + Le(channels, 2) + Le(rate, 4) + Le(rate * block, 4) + Le(block, 2) + Le(bits, 2);
    // The 22 counts the bytes after itself: 2 for the bits, 4 for the channel mask and 16 for the
    // sub-format, whose first two bytes carry the real encoding.
    if (extra) f += Le(22, 2) + Le(bits, 2) + Le(0, 4) + Le(extra, 2) + std::string(14, '\x01');  // extensible
    return Chunk("fmt ", f);
}
std::string Wav(const std::string& chunks) {
    // The size covers the "WAVE" tag, hence the 4, but not the first eight bytes of the file.
    return "RIFF" + Le(static_cast<uint32_t>(4 + chunks.size()), 4) + "WAVE" + chunks;
}
std::string Data(size_t bytes) {
    return Chunk("data", std::string(bytes, '\x10'));
}

TEST(WavInfo, LengthFromTheHeaderOfEachKindOfFile) {
    // Lengths are data bytes divided by block and rate: 88200 bytes at 4 per frame and 44100
    // frames a second are 0.5 s. The compressed case takes its 0.5 s from the fact chunk instead,
    // as 11025 samples at 22050, whatever its 6000 data bytes suggest.
    const struct {
        const char* what;
        std::string file;
        double length;
        int channels;
    } cases[] = {
        {"16-bit stereo", Wav(Fmt(1, 2, 44100, 16) + Data(44100 * 4 / 2)), 0.5, 2},
        {"8-bit mono", Wav(Fmt(1, 1, 8000, 8) + Data(2000)), 0.25, 1},
        {"float", Wav(Fmt(3, 1, 48000, 32) + Data(48000 * 4 * 3)), 3.0, 1},
        {"extensible PCM", Wav(Fmt(0xFFFE, 2, 22050, 16, 1) + Data(22050 * 4)), 1.0, 2},
        {"extra and odd-sized chunks",
         Wav(Chunk("LIST", "abcde") + Fmt(1, 1, 1000, 8) + Chunk("junk", "x") + Data(1500)), 1.5, 1},
        {"data before format", Wav(Data(4000) + Fmt(1, 2, 1000, 16)), 1.0, 2},
        {"compressed with a fact chunk", Wav(Fmt(2, 1, 22050, 4) + Chunk("fact", Le(11025, 4)) + Data(6000)), 0.5, 1},
        {"empty", Wav(Fmt(1, 1, 8000, 16) + Data(0)), 0.0, 1},
    };
    for (const auto& c : cases) {
        const WavInfo info = ReadWavInfo(c.file, c.what);
        EXPECT_DOUBLE_EQ(info.Length(), c.length) << c.what;
        EXPECT_EQ(info.channels, c.channels) << c.what;
    }
}

TEST(WavInfo, BrokenFilesSayWhatIsWrong) {
    const std::pair<std::string, const char*> cases[] = {
        {"OggS....", "not a WAV file"},
        {"RIFF" + Le(4, 4) + "AVI ", "not a WAV file"},
        {Wav(Data(100)), "no format ('fmt ') chunk"},
        {Wav(Fmt(1, 1, 8000, 8)), "no 'data' chunk"},
        {Wav(Fmt(1, 1, 8000, 8) + Chunk("data", std::string(100, 'x'), 4000)), "the data chunk holds 4000 bytes"},
        {Wav(Fmt(1, 0, 8000, 8) + Data(10)), "no channels"},
        {Wav(Fmt(1, 1, 0, 8) + Data(10)), "sample rate of 0"},
        {Wav(Fmt(2, 1, 22050, 4) + Data(10)), "without a 'fact' chunk"},
        {Wav(Chunk("fmt ", "short")), "too short"},
    };
    for (const auto& [file, expected] : cases) {
        try {
            ReadWavInfo(file, "audio clip 'x.wav'");
            ADD_FAILURE() << "accepted, expected: " << expected;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
            // Searching backwards from position 0 can match only at the very start, so this
            // demands that the message begins with the caller's name for the file.
            EXPECT_EQ(std::string(e.what()).rfind("audio clip 'x.wav': ", 0), 0u) << e.what();
        }
    }
}

class AudioClipTest : public test::EngineTest {};

// Made by sox, not by the code under test: 0.4 s, 8 kHz, mono, 8-bit.
TEST_F(AudioClipTest, ClipLoadedFromAnAssetHasItsRealLength) {
    UseTempAssets();
    WriteAsset("audio/beep.wav", ReadFile(test::SourceDir() + "/tests/engine/audio/fixtures/beep.wav"));
    const AudioClip clip = AudioClip::Load("audio/beep.wav");
    EXPECT_FLOAT_EQ(clip.Length(), 0.4f);
    EXPECT_EQ(clip.Frequency(), 8000);
    // 0.4 s at 8000 samples a second.
    EXPECT_EQ(clip.Samples(), 3200u);
    EXPECT_EQ(clip.Path(), "audio/beep.wav");
    EXPECT_FALSE(AudioClip{}.Present());
    EXPECT_FLOAT_EQ(AudioClip{}.Length(), 0.0f);
}

TEST_F(AudioClipTest, MissingOrBrokenClipFileIsNamed) {
    UseTempAssets();
    WriteAsset("audio/bad.wav", "not a sound");
    for (const std::string path : {"audio/none.wav", "audio/bad.wav"}) {
        try {
            AudioClip::Load(path);
            ADD_FAILURE() << path;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        }
    }
}

}  // namespace
