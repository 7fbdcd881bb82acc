// The window's mix: voices summed and held under full scale however many play at once.
#include "engine/audio/VoiceMixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// `frames` stereo frames of a sine at `level` of full scale.
eng::VoiceMixer::Samples Sine(size_t frames, float hz, float level) {
    // Left and right samples alternate, so frame i fills the places 2i and 2i + 1, and the buffer
    // is twice as long as the number of frames.
    auto s = std::make_shared<std::vector<int16_t>>(frames * 2);
    for (size_t i = 0; i < frames; ++i) {
        // 6.283185 is one full turn in radians. The first sample is therefore exactly 0, which the
        // pause test relies on to recognise the start of a tone.
        const auto v = static_cast<int16_t>(std::lround(std::sin(double(i) * hz * 6.283185 / 44100) * level * 32767));
        (*s)[i * 2] = v;
        (*s)[i * 2 + 1] = v;
    }
    return s;
}

int Peak(const std::vector<int16_t>& out) {
    int peak = 0;
    for (int16_t v : out) peak = std::max(peak, std::abs(int(v)));
    return peak;
}

TEST(VoiceMixerTest, AQuietVoicePassesUnchangedAtItsVolume) {
    eng::VoiceMixer mixer(44100);
    const auto tone = Sine(4410, 440, 0.5f);
    mixer.Start(1, tone, 0.5f, false);
    std::vector<int16_t> out(4410 * 2);
    mixer.Mix(out.data(), 4410);
    // The odd step of 97 lands on left and right samples in turn. The allowance of 1 is for
    // rounding to whole samples.
    for (size_t i = 0; i < out.size(); i += 97) EXPECT_NEAR(out[i], (*tone)[i] * 0.5f, 1) << i;
}

TEST(VoiceMixerTest, ManyLoudVoicesAtOnceNeverReachFullScale) {
    eng::VoiceMixer mixer(44100);
    // Eight voices at 0.95 could add up to 7.6 times full scale if their peaks met.
    for (int v = 1; v <= 8; ++v) mixer.Start(v, Sine(44100, 200.0f * float(v), 0.95f), 1, false);
    std::vector<int16_t> out(44100 * 2);
    mixer.Mix(out.data(), 44100);
    EXPECT_LE(Peak(out), int(eng::VoiceMixer::kCeiling * 32768) + 1);
    EXPECT_GT(Peak(out), 20000) << "limited, not silenced";
}

TEST(VoiceMixerTest, VoicesEndLoopStopAndPause) {
    eng::VoiceMixer mixer(44100);
    mixer.Start(1, Sine(100, 440, 0.5f), 1, false);
    mixer.Start(2, Sine(100, 440, 0.5f), 1, true);
    std::vector<int16_t> out(300 * 2);
    mixer.Mix(out.data(), 300);
    // Place 400 is frame 200, well after the one-shot's 100 frames, so only the looping voice can
    // be heard there.
    EXPECT_NE(Peak(std::vector<int16_t>(out.begin() + 400, out.end())), 0) << "the looping voice goes round";
    mixer.Stop(2);
    EXPECT_FALSE(mixer.IsPlaying(2));
    mixer.Mix(out.data(), 300);
    EXPECT_EQ(Peak(out), 0) << "the one-shot ended after its 100 frames";
    mixer.Start(3, Sine(1000, 440, 0.5f), 1, false);
    mixer.SetPaused(true);
    mixer.Mix(out.data(), 300);
    EXPECT_EQ(Peak(out), 0) << "paused";
    mixer.SetPaused(false);
    mixer.Mix(out.data(), 300);
    // Had the pause used up 300 frames of the tone, the first sample would be near -700 and not 0.
    EXPECT_EQ(out[0], 0) << "picks up where it stood: at the start";
    EXPECT_NE(Peak(out), 0);
}

}  // namespace
