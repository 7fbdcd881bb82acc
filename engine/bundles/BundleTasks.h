#pragma once
// The bundle framework's per-frame work: each step runs once a frame until it reports that it
// has ended. Steps run in the tween phase, after Start, Update and the routines, which is where a
// routine waiting on the scene manager resumes too: a scene's completion callback then sees its
// components started (the level's pass score summed), as it would for a scene the game ships.
// Completion callbacks always run in a later frame than the request that started them, on the
// main thread.
#include <functional>
#include <vector>

#include "engine/core/Engine.h"

namespace eng {

class BundleTasks : public System {
public:
    // `step` returns true once its work has ended.
    static void Add(std::function<bool()> step);
    size_t Count() const { return mSteps.size(); }

    void OnTweens() override;

private:
    std::vector<std::function<bool()>> mSteps;
};

}  // namespace eng
