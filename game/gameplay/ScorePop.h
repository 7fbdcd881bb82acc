#pragma once
// The "+N" that pops up from a pickup as it is collected: a label over the spot on the screen
// where the pickup stood, rising and fading for a little over half a second, then gone. It
// lives on a canvas of its own under the game's panels, and catches no taps.
#include <glm/glm.hpp>

namespace Tovric {

class ScorePop {
public:
    static constexpr float kSeconds = 0.7f;
    static constexpr float kRise = 140;  // canvas units
    static constexpr const char* kCanvasName = "ScorePops";

    // Nothing without a main camera (nothing would be seen), or for a pickup behind it.
    static void Show(int score, const glm::vec3& worldPosition);
};

}  // namespace Tovric
