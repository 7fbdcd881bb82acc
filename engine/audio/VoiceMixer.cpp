/*
 * Adds the playing voices into a float buffer, frame by frame, then writes the sum as 16-bit
 * samples scaled by a limiter gain. The control calls edit the voice list and the pause flag under
 * the same mutex that Mix holds while it works, so a change takes effect between two blocks and
 * not inside one. The limiter gain is kept from one Mix call to the next, so it runs on smoothly
 * across block borders.
 */
#include "engine/audio/VoiceMixer.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
constexpr float kReleaseSeconds = 0.1f;
constexpr float kFullScale = 32768.0f;
}  // namespace

// At 48000 Hz the exponent is -1/4800, so mRelease is about 0.00021 and roughly 37% of the gap to
// unity is left after 4800 frames. Raising the rate to at least 1 keeps the division defined.
VoiceMixer::VoiceMixer(int sampleRate)
    : mRelease(1.0f - std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(std::max(1, sampleRate))))) {}

void VoiceMixer::Start(int voice, Samples samples, float volume, bool loop, size_t fromFrame) {
    if (!samples || samples->size() < 2) return;
    const size_t length = samples->size() / 2;
    // The size check above makes length at least 1, so the modulo is defined. With 1000 frames, a
    // looping start at 2500 begins at frame 500.
    if (loop) fromFrame %= length;
    if (fromFrame >= length) return;  // it would have ended already
    std::lock_guard lock(mMutex);
    std::erase_if(mVoices, [voice](const Voice& v) { return v.id == voice; });
    mVoices.push_back(Voice{voice, std::move(samples), fromFrame, std::clamp(volume, 0.0f, 1.0f), loop});
}

void VoiceMixer::Stop(int voice) {
    std::lock_guard lock(mMutex);
    std::erase_if(mVoices, [voice](const Voice& v) { return v.id == voice; });
}

void VoiceMixer::SetVolume(int voice, float volume) {
    std::lock_guard lock(mMutex);
    for (Voice& v : mVoices)
        if (v.id == voice) v.volume = std::clamp(volume, 0.0f, 1.0f);
}

bool VoiceMixer::IsPlaying(int voice) const {
    std::lock_guard lock(mMutex);
    return std::any_of(mVoices.begin(), mVoices.end(), [voice](const Voice& v) { return v.id == voice; });
}

void VoiceMixer::SetPaused(bool paused) {
    std::lock_guard lock(mMutex);
    mPaused = paused;
}

void VoiceMixer::Mix(int16_t* out, int frames) {
    if (frames <= 0) return;
    std::lock_guard lock(mMutex);
    const size_t n = static_cast<size_t>(frames) * 2;
    if (mPaused) {
        std::fill(out, out + n, int16_t{0});
        return;
    }
    mSum.assign(n, 0.0f);
    for (Voice& v : mVoices) {
        const std::vector<int16_t>& s = *v.samples;
        const size_t length = s.size() / 2;
        for (size_t i = 0; i < static_cast<size_t>(frames); ++i) {
            // The end is tested before reading, not after the increment, so a clip that ends
            // exactly on a block border is handled by the next call.
            if (v.frame >= length) {
                if (!v.loop) break;
                v.frame = 0;
            }
            mSum[i * 2] += static_cast<float>(s[v.frame * 2]) * v.volume;
            mSum[i * 2 + 1] += static_cast<float>(s[v.frame * 2 + 1]) * v.volume;
            ++v.frame;
        }
    }
    // A voice that has played to its end is left for the engine to stop; it adds nothing more.
    for (size_t i = 0; i < static_cast<size_t>(frames); ++i) {
        const float left = mSum[i * 2] / kFullScale, right = mSum[i * 2 + 1] / kFullScale;
        const float peak = std::max(std::abs(left), std::abs(right));
        const float allowed = peak > kCeiling ? kCeiling / peak : 1.0f;
        // Both branches keep the gain at or below `allowed`, so the output stays within the
        // ceiling. A summed peak of 1.78 gives 0.5 at once; a quiet frame after it lifts the gain
        // by only mRelease times the missing 0.5.
        mGain = allowed < mGain ? allowed : std::min(allowed, mGain + (1.0f - mGain) * mRelease);
        out[i * 2] = static_cast<int16_t>(std::lround(left * mGain * kFullScale));
        out[i * 2 + 1] = static_cast<int16_t>(std::lround(right * mGain * kFullScale));
    }
}

}  // namespace eng
