#pragma once
// What plays the sound: SDL's audio in the window, nothing in headless runs. The engine keeps
// the time itself (a voice plays for its clip's length of running time, however the device
// keeps up), so game logic never depends on which backend runs; the backend only makes the
// sound and is told when each voice stops.
#include "engine/audio/AudioClip.h"

namespace eng {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Starts `clip` from its beginning. Voice ids are never reused within an engine.
    virtual void Start(int voice, const AudioClip& clip, float volume, bool loop) = 0;
    // The voice was stopped or its clip ran out; it may already be silent.
    virtual void Stop(int voice) = 0;
    // 0 (silent) to 1.
    virtual void SetVolume(int voice, float volume) = 0;
    // Once a frame on the main thread: a backend finishes here what it started in the background.
    virtual void Poll() {}
};

}  // namespace eng
