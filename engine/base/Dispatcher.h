#pragma once
// The main-thread dispatcher: other threads post actions, the engine runs them at the start
// of the next frame, in the order they were posted.
#include <functional>

namespace eng {

class Dispatcher {
public:
    static void Post(std::function<void()> action);
    // Runs what was posted before this call; called by the engine once per frame.
    static void Drain();
    static void Clear();
};

}  // namespace eng
