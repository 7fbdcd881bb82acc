#pragma once
// The "+N" that pops up from a pickup as it is collected: a label over the spot on the screen
// where the pickup stood, rising and fading for a little over half a second, then gone. It
// lives on a canvas of its own under the game's panels, and catches no taps.
//
// A train running down a row of trees collects one every few frames; a label each made a
// trail of "+1"s over one another. Pickups in quick succession count up on one label instead
// ("+1", "+2", "+3", ... at the latest pickup), which rises and fades once the streak ends.
#include <glm/glm.hpp>

namespace Tovric {

class ScorePop {
public:
    static constexpr float kSeconds = 0.7f;
    static constexpr float kRise = 140;  // canvas units
    // A pickup this soon after the last one joins its label.
    static constexpr float kStreakSeconds = 0.3f;
    static constexpr const char* kCanvasName = "ScorePops";

    // Nothing without a main camera (nothing would be seen), or for a pickup behind it.
    static void Show(int score, const glm::vec3& worldPosition);
};

}  // namespace Tovric
