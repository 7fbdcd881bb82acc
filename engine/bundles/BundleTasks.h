#pragma once
// The bundle framework's per-frame work: each step runs once a frame, in the input phase (after
// the HTTP transfers have advanced), until it reports that it has ended. Completion callbacks
// therefore always run in a later frame than the request that started them, on the main thread.
#include <functional>
#include <vector>

#include "engine/core/Engine.h"

namespace eng {

class BundleTasks : public System {
public:
    // `step` returns true once its work has ended.
    static void Add(std::function<bool()> step);
    size_t Count() const { return mSteps.size(); }

    void OnInput() override;

private:
    std::vector<std::function<bool()>> mSteps;
};

}  // namespace eng
