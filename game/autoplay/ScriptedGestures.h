#pragma once
// Swipes and taps made by code that reach the game exactly as a finger's would: each gesture
// is a scripted input timeline fed to the input system, which the swipe detector and the UI's
// event system read like any other touch. Timelines are dropped once they have played out; the
// input system keeps any still playing when its engine goes.
#include <glm/glm.hpp>
#include <memory>
#include <utility>
#include <vector>

namespace eng {
class InputTimeline;
}

namespace Tovric {

class ScriptedGestures {
public:
    // A swipe from the middle of the screen in a direction code (SwipeCode::Left ... Down),
    // starting in the next frame.
    void Swipe(int direction);
    // A tap at a screen point (pixels, origin bottom-left) in the next frame.
    void Tap(glm::vec2 point);
    // True while a gesture is still playing.
    bool Busy() const;
    // Drops the timelines that have played out; call once a frame.
    void Tidy();

private:
    void Play(std::shared_ptr<eng::InputTimeline> t);
    std::vector<std::pair<std::shared_ptr<eng::InputTimeline>, long>> mPlaying;  // and its last engine frame
};

}  // namespace Tovric
