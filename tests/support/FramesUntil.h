#pragma once
// Runs frames until something that another thread brings about has happened: each frame is
// followed by a short pause so the other side gets to run. Returns whether it happened within
// `maxFrames` frames.
#include <chrono>
#include <functional>
#include <thread>

#include "engine/core/Engine.h"

namespace test {

inline bool FramesUntil(eng::Engine& engine, const std::function<bool()>& done, int maxFrames = 5000) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        engine.Step(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return done();
}

}  // namespace test
