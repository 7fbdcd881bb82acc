/*
 * Position and value drive each other here. A drag moves the handle and writes the slider's Rate;
 * the slider's next Update sees the change and calls back into SetPosByValue. OnBeginDrag has to
 * come first, as OnDrag subtracts the delta it stores.
 */
#include "game/ui/CustomSliderHandle.h"

#include <algorithm>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "game/ui/CustomSlider.h"

namespace Tovric {

void CustomSliderHandle::Awake() {
    if (!slider) slider = GetObject()->GetComponentInParent<CustomSlider>();
    startPosition = GetTransform().Position();
    newPosition = glm::vec3(0);
    delta = glm::vec3(0);
}

// Needs a slider with both markers; CustomSlider::Update fills in a missing slider before it gets
// here. A rate of 1.3 puts the handle at max but leaves Rate itself at 1.3.
void CustomSliderHandle::SetPosByValue(float rate) {
    const glm::vec3 from = slider->min->GetTransform().Position(), to = slider->max->GetTransform().Position();
    GetTransform().SetPosition(glm::mix(from, to, std::clamp(rate, 0.0f, 1.0f)));
}

glm::vec3 CustomSliderHandle::PointerHit(glm::vec2 screen) const {
    return {screen.x, screen.y, GetTransform().Position().z};
}

void CustomSliderHandle::OnBeginDrag(eng::PointerEventData& data) {
    char where[64];
    std::snprintf(where, sizeof where, "(%.1f, %.1f)", data.pressPosition.x, data.pressPosition.y);
    eng::Log::Info(std::string("OnBeginDrag: ") + where);
    // Keeps the grab point under the pointer, so the handle doesn't jump to centre on it.
    delta = PointerHit(data.pressPosition) - GetTransform().Position();
}

void CustomSliderHandle::OnDrag(eng::PointerEventData& data) {
    const glm::vec3 hit = PointerHit(data.position);
    newPosition = hit - delta;
    // A point on the screen's left or bottom edge is where a ray that met nothing reads as
    // lying; follow the pointer's own movement there instead.
    if (hit.x == 0.0f || hit.y == 0.0f) newPosition = GetTransform().Position() + glm::vec3(data.delta, 0.0f);
    if (!slider) return;
    // With markers at x 100 and 300 on one height, a pointer leading to 350 stops at 300, rate 1.
    newPosition = slider->GetClampedPos(newPosition);
    GetTransform().SetPosition(newPosition);
    slider->Rate = slider->GetRateByHandlePos();
}

void CustomSliderHandle::OnEndDrag(eng::PointerEventData&) {
    eng::Log::Info("OnEndDrag");
}

void CustomSliderHandle::Visit(eng::FieldVisitor& v) {
    v.Field("slider", slider);
}

}  // namespace Tovric
