#pragma once
// The window's sound: voices played through SDL2_mixer. When no sound device opens (a server,
// CI) it falls back to SDL's "dummy" driver, so clips still play, silently, with their real
// lengths. Clips are decoded once per path and kept while the backend lives.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace eng {

class MixerAudioBackend final : public AudioBackend {
public:
    static constexpr int kChannels = 32;

    // Throws std::runtime_error when not even the dummy driver starts.
    MixerAudioBackend();
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    void Start(int voice, const AudioClip& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;

    // While the window is minimised nothing should be heard, and the engine's clock stands.
    void Pause(bool paused);
    // "pulseaudio", "alsa", "dummy", ...
    const std::string& Driver() const { return mDriver; }
    // The mixer channel a voice plays on, or -1.
    int ChannelOf(int voice) const;

private:
    Mix_Chunk* ChunkFor(const AudioClip& clip);

    std::string mDriver;
    std::map<std::string, Mix_Chunk*> mChunks;
    std::set<std::string> mUnreadable;  // logged once each
    std::vector<int> mChannelVoice;     // voice on each channel, 0 for none
};

}  // namespace eng
