#include "game/behaviours/DestorySelf.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/scene/FieldVisitor.h"

namespace Tovric {

void DestorySelf::Update() {
    mDelayTime -= eng::Time::DeltaTime();
    // Frame times that add up to the delay must count as reaching it, though the float sum of
    // 300 sixtieths of a second is not exactly 5.
    constexpr float kRounding = 1e-4f;
    if (mDelayTime <= kRounding) eng::Destroy(GetObject());
}

void DestorySelf::Visit(eng::FieldVisitor& v) {
    v.Field("mDelayTime", mDelayTime);
}

}  // namespace Tovric
