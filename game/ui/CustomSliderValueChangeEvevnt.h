#pragma once
// What a custom slider raises when its value changes: an ordered list of listeners, each called
// with the new value, which scene files can wire as well.
#include "engine/scene/WiredEvent.h"

namespace Tovric {

class CustomSliderValueChangeEvevnt : public eng::WiredEventOf<float> {};

}  // namespace Tovric
