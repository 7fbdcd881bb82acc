#pragma once
// A sound asset: a WAV file under assets/ (audio/...), with its format and real length. A clip
// is a small value; copies share the file's header data. In scene files a clip field is
// written {"asset": "audio/click.wav"} (or left out for none).
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/WavInfo.h"

namespace eng {

class FieldVisitor;

class AudioClip {
public:
    AudioClip() = default;
    // Reads the file's header once per engine. Throws std::runtime_error naming the asset.
    static AudioClip Load(const std::string& relativePath);

    bool Present() const { return mInfo != nullptr; }
    explicit operator bool() const { return Present(); }
    const std::string& Path() const { return mPath; }
    // Seconds; 0 for no clip.
    float Length() const { return mInfo ? static_cast<float>(mInfo->Length()) : 0.0f; }
    int Channels() const { return mInfo ? mInfo->channels : 0; }
    int Frequency() const { return mInfo ? mInfo->sampleRate : 0; }
    uint64_t Samples() const { return mInfo ? mInfo->frames : 0; }

    bool operator==(const AudioClip& o) const { return mPath == o.mPath; }

    void Visit(FieldVisitor& v);

private:
    std::string mPath;
    std::shared_ptr<const WavInfo> mInfo;
};

}  // namespace eng
