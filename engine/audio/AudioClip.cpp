/*
 * Loads a clip's header data and shares it through a cache keyed by path that belongs to the
 * current engine. Without an engine there is nowhere to keep it, so each Load reads the file.
 */
#include "engine/audio/AudioClip.h"

#include <map>

#include "engine/base/Assets.h"
#include "engine/core/Engine.h"
#include "engine/scene/FieldVisitor.h"

namespace eng {

namespace {
// Scenes name the same few clips over and over (every pooled sound source, every copy).
struct AudioClipCache : System {
    std::map<std::string, std::shared_ptr<const WavInfo>> infos;
};

std::shared_ptr<const WavInfo> ReadInfo(const std::string& path) {
    return std::make_shared<const WavInfo>(ReadWavInfo(Assets::ReadText(path), "audio clip '" + path + "'"));
}
}  // namespace

AudioClip AudioClip::Load(const std::string& path) {
    AudioClip clip;
    clip.mPath = path;
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) {
        clip.mInfo = ReadInfo(path);
        return clip;
    }
    auto& cache = engine->GetSystem<AudioClipCache>().infos;
    auto it = cache.find(path);
    // ReadInfo runs before the insertion, so a file that throws leaves no entry and the next Load
    // tries again.
    if (it == cache.end()) it = cache.emplace(path, ReadInfo(path)).first;
    clip.mInfo = it->second;
    return clip;
}

void AudioClip::Visit(FieldVisitor& v) {
    std::string path = mPath;
    v.Field("asset", path);
    // An empty path loads as no clip. If Load throws, this clip keeps its old value.
    if (v.Loading()) *this = path.empty() ? AudioClip{} : Load(path);
}

}  // namespace eng
