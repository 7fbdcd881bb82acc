/*
 * Counts mDelayTime down by the frame time and destroys the whole object, not just this component,
 * at zero or below.
 */
#include "game/behaviours/DestorySelf.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/scene/FieldVisitor.h"

namespace Tovric {

void DestorySelf::Update() {
    mDelayTime -= eng::Time::DeltaTime();
    if (mDelayTime <= 0) eng::Destroy(GetObject());
}

void DestorySelf::Visit(eng::FieldVisitor& v) {
    v.Field("mDelayTime", mDelayTime);
}

}  // namespace Tovric
