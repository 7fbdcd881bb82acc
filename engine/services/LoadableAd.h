#pragma once
// What every ad object of the network stand-in shares: loading for a unit id with the outcome
// the "ads_fill" setting chooses, the loaded state, and events raised on the network's thread.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/services/AdThread.h"

namespace eng {

class LoadableAd : public std::enable_shared_from_this<LoadableAd> {
public:
    explicit LoadableAd(std::weak_ptr<AdThread> thread) : mThread(std::move(thread)) {}
    virtual ~LoadableAd() = default;
    LoadableAd(const LoadableAd&) = delete;
    LoadableAd& operator=(const LoadableAd&) = delete;

    // May be asked from any thread.
    bool IsLoaded() const { return mLoaded; }
    // The unit of the latest load (main thread).
    const std::string& UnitId() const { return mUnitId; }

    // Raised on the network's thread. Attach listeners on the main thread before loading.
    Event<> OnAdLoaded;
    Event<std::string> OnAdFailedToLoad;

    static constexpr const char* kNoFillMessage = "No fill";
    static constexpr const char* kFailedMessage = "Internal error";
    static constexpr const char* kNotInitializedMessage = "The ad network is not initialised";

protected:
    // Main thread. A new load replaces one still under way; the older outcome is dropped.
    void StartLoad(const std::string& unitId);
    // Takes the shown ad out of the loaded state, as a real network serves each ad once.
    void Consume() { mLoaded = false; }
    // Runs `raise` on the network's thread once `delaySeconds` of running time have passed;
    // keeps this object alive until then.
    void Raise(double delaySeconds, std::function<void()> raise);

private:
    std::weak_ptr<AdThread> mThread;
    std::string mUnitId;
    std::atomic<bool> mLoaded{false};
    std::atomic<std::uint64_t> mLoadGeneration{0};
};

}  // namespace eng
