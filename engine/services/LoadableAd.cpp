/*
 * Carries out a load in two steps: StartLoad settles what decides the outcome and queues a task
 * through Raise, and that task later sets the loaded flag before it tells the listeners.
 */
#include "engine/services/LoadableAd.h"

#include <algorithm>

#include "engine/base/Settings.h"
#include "engine/core/Time.h"
#include "engine/services/AdNetwork.h"

namespace eng {

void LoadableAd::StartLoad(const std::string& unitId) {
    const AdFill fill = AdNetwork::FillSetting();
    const bool initialized = AdNetwork::Get().IsInitialized();
    const double delay = std::max(0.0f, Settings::GetFloat("ads_load_seconds", 1.0f));
    // Two loads in a row get generations 1 and 2; the first task then finds 2 and returns without
    // raising anything.
    const std::uint64_t generation = ++mLoadGeneration;
    mLoaded = false;
    mUnitId = unitId;
    Raise(delay, [this, generation, fill, initialized] {
        if (generation != mLoadGeneration) return;
        if (!initialized) {
            OnAdFailedToLoad.Invoke(kNotInitializedMessage);
        } else if (fill == AdFill::Fill) {
            mLoaded = true;
            OnAdLoaded.Invoke();
        } else {
            OnAdFailedToLoad.Invoke(fill == AdFill::NoFill ? kNoFillMessage : kFailedMessage);
        }
    });
}

void LoadableAd::Raise(double delaySeconds, std::function<void()> raise) {
    // Once the thread object is gone, the event is dropped silently.
    auto thread = mThread.lock();
    if (!thread) return;
    thread->Schedule(Time::RunningTime() + delaySeconds,
                     [keep = shared_from_this(), raise = std::move(raise)] { raise(); });
}

}  // namespace eng
