#pragma once
// A sound device that only writes down what the engine asked of it, in order, so that a test
// can tell which clips started, at what volume, and what became of them.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"

namespace test {

struct Played {
    std::vector<std::string> log;  // "start <clip> <volume>", "volume <volume>", "stop <voice>"
    std::vector<std::pair<std::string, float>> starts;
    std::vector<int> startVoices;  // the voice of each start

    int Starts(const std::string& clip) const {
        int n = 0;
        for (const auto& [c, volume] : starts) n += c == clip;
        return n;
    }
    // Where the first start of `clip` is among the starts; -1 when it never started.
    int FirstStart(const std::string& clip) const {
        for (size_t i = 0; i < starts.size(); ++i)
            if (starts[i].first == clip) return int(i);
        return -1;
    }
};

class RecordingBackend : public eng::AudioBackend {
public:
    explicit RecordingBackend(std::shared_ptr<Played> played) : mPlayed(std::move(played)) {}
    void Start(int voice, const eng::AudioClip& clip, float volume, bool) override {
        mPlayed->starts.emplace_back(clip.Path(), volume);
        mPlayed->startVoices.push_back(voice);
        mPlayed->log.push_back("start " + clip.Path() + " " + std::to_string(volume));
    }
    void Stop(int voice) override { mPlayed->log.push_back("stop " + std::to_string(voice)); }
    void SetVolume(int, float volume) override { mPlayed->log.push_back("volume " + std::to_string(volume)); }

private:
    std::shared_ptr<Played> mPlayed;
};

// Installs a recording device on the current engine and returns what it records.
inline std::shared_ptr<Played> RecordAudio() {
    auto played = std::make_shared<Played>();
    eng::AudioSystem::Current().SetBackend(std::make_unique<RecordingBackend>(played));
    return played;
}

}  // namespace test
