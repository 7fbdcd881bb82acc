#pragma once
// Plays one-shot sound effects at world positions from a pool of reusable sources, keeps the
// music source, and gives the vibration pulse that follows the player's setting. Its object
// survives every scene change.
//
// The music has three things on it: the level it plays at (SetMusicVolume), the player's Music
// switch (SetMusicOn: off stops it, on plays the loop again) and a dip under the loud moments of
// a run (a crash, a result) so that they are heard over it.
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
    // How far the music dips under a loud effect, and how long it takes to come back after it.
    static constexpr float kDuckGain = 0.3f;
    static constexpr float kDuckReleaseSeconds = 0.5f;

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
    // The level the music plays at when nothing dips it.
    void SetMusicVolume(float volume);
    float MusicVolume() const { return mMusicVolume; }
    // Every pooled source; the music keeps its own volume.
    void SetEffectVolume(float volume);
    // One vibration pulse at the end of this frame, when the player's setting allows it.
    void SetVibrate();

    // The player's Music switch: off stops the music, on starts its loop again.
    void SetMusicOn(bool on);
    bool MusicOn() const { return mMusicOn; }
    // The music plays at kDuckGain of its level for `seconds`, then fades back.
    void DuckMusic(float seconds);
    // The saved "Setting.Music": on unless it reads as 0. A save from before the switch existed
    // has no such key, and its player heard the music: that reads as on.
    static bool StoredMusicOn();

    void Visit(eng::FieldVisitor& v) override;

protected:
    void Awake() override;
    // The saved data is in by then (the configuration manager reads it as it starts, before
    // this): the music starts, or stays off, from the first frame.
    void Start() override;
    void Update() override;

private:
    AudioObject& FreeSource();
    void ApplyMusicVolume();

    float mMusicVolume = 1;  // taken from the music source when the manager wakes
    bool mMusicOn = true;
    float mDuckLeft = 0;  // seconds the dip still holds at its depth
    float mDuckGain = 1;  // the dip's gain now: kDuckGain while held, back to 1 over the release
};

}  // namespace Tovric
