#include "engine/audio/MixerAudioBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "engine/base/Assets.h"
#include "engine/base/Log.h"

namespace eng {

namespace {
bool OpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

MixerAudioBackend::MixerAudioBackend() {
    if (!OpenDevice()) {
        const std::string why = SDL_GetError();
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (!OpenDevice())
            throw std::runtime_error("cannot start sound, not even silently: " + std::string(SDL_GetError()));
        Log::Info(LogCategory::Audio, "no sound device (" + why + "): clips play silently");
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    mDriver = driver ? driver : "";
    Mix_AllocateChannels(kChannels);
    mChannelVoice.assign(kChannels, 0);
    Log::Info(LogCategory::Audio, "sound through " + mDriver);
}

MixerAudioBackend::~MixerAudioBackend() {
    Mix_HaltChannel(-1);
    for (auto& [path, chunk] : mChunks) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioBackend::ChunkFor(const AudioClip& clip) {
    auto it = mChunks.find(clip.Path());
    if (it != mChunks.end()) return it->second;
    if (mUnreadable.count(clip.Path())) return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV(Assets::Path(clip.Path()).c_str());
    if (!chunk) {
        mUnreadable.insert(clip.Path());
        Log::Error(LogCategory::Audio, "sound '" + clip.Path() + "' cannot be played: " + Mix_GetError());
        return nullptr;
    }
    mChunks[clip.Path()] = chunk;
    return chunk;
}

void MixerAudioBackend::Start(int voice, const AudioClip& clip, float volume, bool loop) {
    Mix_Chunk* chunk = clip ? ChunkFor(clip) : nullptr;
    if (!chunk) return;
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    // Every channel busy: the sound is skipped, as a phone's mixer would drop it.
    if (channel < 0 || channel >= kChannels) return;
    mChannelVoice[static_cast<size_t>(channel)] = voice;
    Mix_Volume(channel, MixVolume(volume));
}

int MixerAudioBackend::ChannelOf(int voice) const {
    auto it = std::find(mChannelVoice.begin(), mChannelVoice.end(), voice);
    return it == mChannelVoice.end() || voice == 0 ? -1 : static_cast<int>(it - mChannelVoice.begin());
}

void MixerAudioBackend::Stop(int voice) {
    const int channel = ChannelOf(voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    mChannelVoice[static_cast<size_t>(channel)] = 0;
}

void MixerAudioBackend::SetVolume(int voice, float volume) {
    const int channel = ChannelOf(voice);
    if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

void MixerAudioBackend::Pause(bool paused) {
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

}  // namespace eng
