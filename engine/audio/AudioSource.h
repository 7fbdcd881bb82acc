#pragma once
// A sound source on a scene object: plays its clip at its volume, once or looping. Playing
// lasts the clip's length of running time (see AudioSystem); disabling or destroying the
// source stops it. With mPlayOnAwake the source starts whenever it becomes enabled. The loop
// flag is taken when playing starts.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace eng {

class AudioSource : public Component {
    ENG_COMPONENT(AudioSource)
public:
    const AudioClip& Clip() const { return mClip; }
    // A new clip stops the old one.
    void SetClip(const AudioClip& clip);
    float Volume() const { return mVolume; }
    // Kept within 0..1; applies at once to a playing clip.
    void SetVolume(float volume);
    bool Loop() const { return mLoop; }
    void SetLoop(bool loop) { mLoop = loop; }
    bool PlayOnAwake() const { return mPlayOnAwake; }
    void SetPlayOnAwake(bool on) { mPlayOnAwake = on; }

    // Starts the clip from its beginning (again, when it is playing). Does nothing without a
    // clip; a source that is disabled or on an inactive object logs a warning instead.
    void Play();
    void Stop();
    bool IsPlaying() const;
    // Seconds into the clip.
    float PlaybackTime() const;

    void Visit(FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override { Stop(); }

private:
    AudioClip mClip;
    float mVolume = 1.0f;
    bool mLoop = false;
    bool mPlayOnAwake = false;
    int mVoice = 0;  // 0: none
};

}  // namespace eng
