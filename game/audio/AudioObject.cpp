/*
 * Counts a busy source's remaining time down each frame and, once none is left, stops it,
 * deactivates its object and marks it idle for reuse.
 */
#include "game/audio/AudioObject.h"

#include "engine/core/Time.h"
#include "engine/scene/FieldVisitor.h"

namespace Tovric {

void AudioObject::Update() {
    if (!mIsInUse) return;
    mCurrentTime -= eng::Time::DeltaTime();
    if (mCurrentTime > 0) return;
    mIsInUse = false;
    mAudioSource->Stop();
    GetObject()->SetActive(false);
}

void AudioObject::Visit(eng::FieldVisitor& v) {
    v.Field("mAudioSource", mAudioSource);
    v.Field("mIsInUse", mIsInUse);
    v.Field("mCurrentTime", mCurrentTime);
}

}  // namespace Tovric
