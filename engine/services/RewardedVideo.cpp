/*
 * Shows a loaded video and turns the overlay's reward and close callbacks into events, each queued
 * through Raise so that listeners don't run inside the overlay's own call.
 */
#include "engine/services/RewardedVideo.h"

#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/services/AdVideoOverlay.h"

namespace eng {

void RewardedVideo::LoadAd(const AdRequest&, const std::string& unitId) {
    StartLoad(unitId);
}

void RewardedVideo::Show() {
    if (!IsLoaded()) {
        Log::Warning(LogCategory::Services,
                     "ad network: no rewarded video is loaded for '" + UnitId() + "'; nothing shown");
        return;
    }
    // Cleared before the overlay opens, so another Show needs a new load first.
    Consume();
    Raise(0, [this] {
        OnAdOpening.Invoke();
        OnAdStarted.Invoke();
    });
    AdVideoOverlay::Open(
        Settings::GetFloat("ads_video_seconds", 5.0f),
        [this, keep = shared_from_this()] { Raise(0, [this] {
                                                OnAdRewarded.Invoke(AdReward{"coins", 1});
                                            }); },
        [this, keep = shared_from_this()] { Raise(0, [this] { OnAdClosed.Invoke(); }); });
}

}  // namespace eng
