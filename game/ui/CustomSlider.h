#pragma once
// A slider driven by a draggable handle between two markers: `min` is value 0, `max` value 1.
// Rate may be set from outside too; once a frame the slider notices a change, places the
// handle and the fill for it and raises OnValueChange.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/ui/CustomSliderValueChangeEvevnt.h"

namespace Tovric {

class CustomSliderHandle;

class CustomSlider : public eng::Component {
    ENG_COMPONENT(CustomSlider)
public:
    eng::Ref<eng::SceneObject> min;
    eng::Ref<eng::SceneObject> max;
    eng::Ref<CustomSliderHandle> handle;
    eng::Ref<eng::Image> fillImage;  // optional
    float Rate = 0;                  // 0..1
    CustomSliderValueChangeEvevnt OnValueChange;

    // `pos` with each coordinate kept between the same coordinates of min's and max's places.
    glm::vec3 GetClampedPos(glm::vec3 pos) const;
    // How far the handle is from min, as a part of the way from min to max.
    float GetRateByHandlePos() const;
    // Completes the designed interface; nothing in the game calls it.
    void PosDrive() { Rate = GetRateByHandlePos(); }
    void RateDrive();
    // For buttons and other widgets wired to the slider.
    void SetRate(float rate) { Rate = rate; }

    void Visit(eng::FieldVisitor& v) override;

protected:
    void Update() override;

private:
    float lastFrameRate = 0;
};

}  // namespace Tovric
