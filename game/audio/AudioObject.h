#pragma once
// One pooled sound source of the audio manager: busy while its clip plays, then handed back.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Tovric {

class AudioObject : public eng::Component {
    ENG_COMPONENT(AudioObject)
public:
    eng::Ref<eng::AudioSource> mAudioSource;
    bool mIsInUse = false;
    float mCurrentTime = 0;  // seconds left until the source is released

    void Visit(eng::FieldVisitor& v) override;

protected:
    void Update() override;
};

}  // namespace Tovric
