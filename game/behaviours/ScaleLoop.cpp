/*
 * Start builds one looping tween sequence on the target, and no per-frame code is needed here
 * afterwards.
 */
#include "game/behaviours/ScaleLoop.h"

#include "engine/scene/FieldVisitor.h"
#include "engine/tween/Tween.h"

namespace Tovric {

void ScaleLoop::Start() {
    eng::SceneObject* target = mTarget ? mTarget.Get() : GetObject();
    // With the default mTime of 0.2 one round trip takes 0.4 s; the loop count of -1 repeats it
    // without end.
    eng::Sequence::Create()
        .Append(eng::Tween::Scale(target, mScale, mTime).SetEase(eng::Ease::OutCirc))
        .Append(eng::Tween::Scale(target, 1.0f, mTime).SetEase(eng::Ease::InCirc))
        .SetLoops(-1)
        .SetTarget(target);
}

void ScaleLoop::Visit(eng::FieldVisitor& v) {
    v.Field("mTarget", mTarget);
    v.Field("mScale", mScale);
    v.Field("mTime", mTime);
}

}  // namespace Tovric
