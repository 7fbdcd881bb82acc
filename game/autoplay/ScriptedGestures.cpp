/*
 * Wraps each gesture in its own input timeline, hands it to the input system as a backend and
 * notes the engine frame it ends in. Busy and Tidy compare that frame with the current one, so
 * Tidy has to run regularly for finished backends to be removed.
 */
#include "game/autoplay/ScriptedGestures.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/input/InputTimeline.h"
#include "game/gameplay/SwipeCode.h"

namespace Tovric {

// Started at frame 100, a timeline whose last frame is 12 counts as playing through frame 112, and
// Tidy drops it from 113 on.
void ScriptedGestures::Play(std::shared_ptr<eng::InputTimeline> t) {
    // The timeline's frame 1 is the next frame the input system polls it in.
    const long last = eng::Engine::Current().FrameCount() + t->LastFrame();
    eng::InputSystem::Current().AddBackend(t);
    mPlaying.emplace_back(std::move(t), last);
}

void ScriptedGestures::Swipe(int direction) {
    glm::vec2 d(0);
    switch (direction) {
        case SwipeCode::Left:
            d = {-1, 0};
            break;
        case SwipeCode::Right:
            d = {1, 0};
            break;
        case SwipeCode::Up:
            d = {0, 1};
            break;
        case SwipeCode::Down:
            d = {0, -1};
            break;
        default:
            // An unknown direction code plays nothing.
            return;
    }
    auto t = std::make_shared<eng::InputTimeline>();
    t->SwipeFromCentre(1, d);
    Play(std::move(t));
}

void ScriptedGestures::Tap(glm::vec2 point) {
    auto t = std::make_shared<eng::InputTimeline>();
    t->Tap(1, point);
    Play(std::move(t));
}

bool ScriptedGestures::Busy() const {
    const long now = eng::Engine::Current().FrameCount();
    return std::any_of(mPlaying.begin(), mPlaying.end(), [&](const auto& p) { return p.second >= now; });
}

void ScriptedGestures::Tidy() {
    const long now = eng::Engine::Current().FrameCount();
    std::erase_if(mPlaying, [&](const auto& p) {
        if (p.second >= now) return false;
        // Unregistered while the pair still holds the timeline, so the raw pointer is valid here.
        eng::InputSystem::Current().RemoveBackend(p.first.get());
        return true;
    });
}

}  // namespace Tovric
