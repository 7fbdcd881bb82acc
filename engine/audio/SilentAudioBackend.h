#pragma once
// The headless backend: no device, no sound. Clips still take their real length, because the
// engine's audio system keeps the time.
#include "engine/audio/AudioBackend.h"

namespace eng {

class SilentAudioBackend final : public AudioBackend {
public:
    void Start(int, const AudioClip&, float, bool) override {}
    void Stop(int) override {}
    void SetVolume(int, float) override {}
};

}  // namespace eng
