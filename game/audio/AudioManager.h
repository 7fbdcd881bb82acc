#pragma once
// Plays one-shot sound effects at world positions from a pool of reusable sources, keeps the
// music source, and gives the vibration pulse that follows the player's setting. Its object
// survives every scene change.
#include <glm/glm.hpp>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "game/audio/AudioObject.h"
#include "game/shell/Singleton.h"

namespace Tovric {

class AudioManager : public Singleton<AudioManager> {
    ENG_COMPONENT(AudioManager)
public:
    // The pool; element 0 is also the template of new members.
    std::vector<eng::Ref<AudioObject>> mAudioList;
    eng::Ref<eng::AudioSource> mBGMAudio;

    // Plays the clip once at `position`; its source is free again after the clip's length.
    void PlayAudio(const eng::AudioClip& audioClip, const glm::vec3& position);
    // Plays the clip once at `position` and frees its source after `delayTime` seconds.
    // Nothing for no clip.
    void PlayAudio(const eng::AudioClip& audioClip, const glm::vec3& position, float delayTime);
    void PlayBGM(const eng::AudioClip& clip);
    void StopPlayBGM();
    void SetMusicVolume(float volume);
    // Every pooled source; the music keeps its own volume.
    void SetEffectVolume(float volume);
    // One vibration pulse at the end of this frame, when the player's setting allows it.
    void SetVibrate();

    void Visit(eng::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    AudioObject& FreeSource();
};

}  // namespace Tovric
