#pragma once
// Which clip plays for each kind of sound effect; filled in the start scene.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/FieldVisitor.h"
#include "game/audio/AudioType.h"
#include "game/shell/Singleton.h"

namespace Tovric {

struct AudioClipMsg {
    AudioType mType = AudioType::ButtonClick;
    eng::AudioClip mClip;

    void Visit(eng::FieldVisitor& v) {
        v.Field("mType", mType);
        v.Field("mClip", mClip);
    }
};

class AudioClipDictionary : public Singleton<AudioClipDictionary> {
    ENG_COMPONENT(AudioClipDictionary)
public:
    std::vector<AudioClipMsg> audioClipMsgs;

    // The clip of the first entry of that kind; none (an empty clip) when there is no entry.
    eng::AudioClip GetAudioClip(AudioType audioType) const;
    // The kind of the first entry holding this clip; none for a clip of no entry.
    const AudioType* TypeOf(const eng::AudioClip& clip) const;

    void Visit(eng::FieldVisitor& v) override { v.Field("audioClipMsgs", audioClipMsgs); }
};

}  // namespace Tovric
