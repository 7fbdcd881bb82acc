#pragma once
// The voices that are playing, timed in the engine's running time, and the backend that makes
// them heard. A voice plays from the moment it starts for its clip's length (for ever when it
// loops, until stopped); at the end of each frame, voices that have run out are released and
// the backend is told.
#include <map>
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"

namespace eng {

class AudioSystem : public System {
public:
    // The current engine's audio system (created on first use, with the silent backend).
    static AudioSystem& Current();
    AudioSystem();

    // The window installs the device's backend here; voices playing on the old one stop.
    void SetBackend(std::unique_ptr<AudioBackend> backend);

    // Returns the new voice's id (never 0).
    int Play(const AudioClip& clip, float volume, bool loop);
    void Stop(int voice);
    void SetVolume(int voice, float volume);
    bool IsPlaying(int voice) const;
    // Seconds into the clip (wrapping when it loops); 0 when not playing.
    double PlaybackTime(int voice) const;
    size_t PlayingCount() const;

    void OnEndOfFrame() override;

private:
    struct Voice {
        double start;
        double length;
        bool loop;
    };
    bool Playing(const Voice& v) const;

    std::unique_ptr<AudioBackend> mBackend;
    std::map<int, Voice> mVoices;
    int mNextVoice = 1;
};

}  // namespace eng
