#pragma once
// A source of raw input events: the window's event loop, or a scripted timeline in headless
// runs. The input system polls every backend once at the start of each frame, so events from
// any backend take exactly the same path into the game.
#include <vector>

#include "engine/input/InputEvent.h"

namespace eng {

class InputBackend {
public:
    virtual ~InputBackend() = default;
    // Appends the events that happened since the last poll, oldest first. `frame` is the engine
    // frame about to see them.
    virtual void Poll(long frame, std::vector<InputEvent>& out) = 0;
};

}  // namespace eng
