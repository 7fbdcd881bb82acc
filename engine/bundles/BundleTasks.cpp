#include "engine/bundles/BundleTasks.h"

#include "engine/base/Guard.h"

namespace eng {

void BundleTasks::Add(std::function<bool()> step) {
    Engine::Current().GetSystem<BundleTasks>().mSteps.push_back(std::move(step));
}

void BundleTasks::OnTweens() {
    // Steps added while these run start in the next frame.
    auto running = std::move(mSteps);
    mSteps.clear();
    std::vector<std::function<bool()>> unfinished;
    for (auto& step : running) {
        bool finished = true;  // a step that throws is dropped, never retried every frame
        Guard::Run("asset bundle task", [&] { finished = step(); });
        if (!finished) unfinished.push_back(std::move(step));
    }
    for (auto& step : mSteps) unfinished.push_back(std::move(step));
    mSteps = std::move(unfinished);
}

}  // namespace eng
