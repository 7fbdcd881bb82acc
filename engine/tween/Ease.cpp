#include "engine/tween/Ease.h"

#include <tweeny/easing.h>
#include <algorithm>
#include <cstdint>  // tweeny's headers use the fixed-width types without including it

namespace eng {

float EaseAt(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Exact ends, whatever the curve's rounding, so tweens land on their end values.
    if (t >= 1) return 1;
    if (t <= 0) return 0;
    using E = tweeny::easing;
    switch (ease) {
        case Ease::Linear:
            return E::linear.run(t, 0.0f, 1.0f);
        case Ease::InCirc:
            return E::circularIn.run(t, 0.0f, 1.0f);
        case Ease::OutCirc:
            return E::circularOut.run(t, 0.0f, 1.0f);
        case Ease::OutQuad:
            return E::quadraticOut.run(t, 0.0f, 1.0f);
        case Ease::OutBack:
            return E::backOut.run(t, 0.0f, 1.0f);
    }
    return t;
}

}  // namespace eng
