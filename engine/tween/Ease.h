#pragma once
// Easing curves for tweens: progress 0..1 in, eased progress out (0 at 0, 1 at 1).
namespace eng {

enum class Ease {
    Linear,
    InCirc,
    OutCirc,
    OutQuad,  // the default of every tween
    OutBack,  // overshoots a little past 1 before settling, for pop-in motions
};

float EaseAt(Ease ease, float t);

}  // namespace eng
