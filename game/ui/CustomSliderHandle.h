#pragma once
// The draggable part of a CustomSlider. It follows the pointer between the slider's markers
// and tells the slider its new value; the slider updates the fill and raises its event in the
// next frame.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace Tovric {

class CustomSlider;

class CustomSliderHandle : public eng::Component,
                           public eng::IBeginDragHandler,
                           public eng::IDragHandler,
                           public eng::IEndDragHandler {
    ENG_COMPONENT(CustomSliderHandle)
public:
    eng::Ref<CustomSlider> slider;  // taken from the nearest parent when not set

    // Places the handle `rate` of the way from the slider's min to its max (rate kept in 0..1).
    void SetPosByValue(float rate);

    void OnBeginDrag(eng::PointerEventData& data) override;
    void OnDrag(eng::PointerEventData& data) override;
    void OnEndDrag(eng::PointerEventData& data) override;

    void Visit(eng::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    // Where the pointer's ray meets the UI plane in the world (which is screen pixels on a
    // canvas), at the handle's own depth.
    glm::vec3 PointerHit(glm::vec2 screen) const;

    glm::vec3 newPosition{0};
    glm::vec3 delta{0};  // from the handle to the grab point
    glm::vec3 startPosition{0};
};

}  // namespace Tovric
