#include "game/ui/CustomSlider.h"

#include <algorithm>

#include "engine/scene/FieldVisitor.h"
#include "game/ui/CustomSliderHandle.h"

namespace Tovric {

glm::vec3 CustomSlider::GetClampedPos(glm::vec3 pos) const {
    const glm::vec3 a = min->GetTransform().Position(), b = max->GetTransform().Position();
    for (int i = 0; i < 3; ++i) pos[i] = std::clamp(pos[i], std::min(a[i], b[i]), std::max(a[i], b[i]));
    return pos;
}

float CustomSlider::GetRateByHandlePos() const {
    const glm::vec3 from = min->GetTransform().Position();
    const float span = glm::distance(from, max->GetTransform().Position());
    // Both markers in one place leave no way to tell a value: call it the start.
    if (span <= 0.0f) return 0.0f;
    return glm::distance(from, handle->GetTransform().Position()) / span;
}

void CustomSlider::RateDrive() {
    if (handle) handle->SetPosByValue(Rate);
    if (fillImage) fillImage->SetFillAmount(Rate);
}

void CustomSlider::Update() {
    if (handle && !handle->slider) handle->slider = this;
    // Exact comparison on purpose: any change at all, however small, is a new value.
    if (Rate == lastFrameRate) return;
    lastFrameRate = Rate;
    RateDrive();
    OnValueChange.Invoke(Rate);
}

void CustomSlider::Visit(eng::FieldVisitor& v) {
    v.Field("min", min);
    v.Field("max", max);
    v.Field("handle", handle);
    v.Field("fillImage", fillImage);
    v.Field("Rate", Rate);
    v.Field("OnValueChange", OnValueChange);
}

}  // namespace Tovric
