#pragma once
// A rewarded-video object of the ad network stand-in. Load it for a unit id; once loaded, Show
// opens the full-screen video (AdVideoOverlay). Every event is raised on the network's thread:
// loaded or failed to load; then, for a shown video, opening and started at once, rewarded when
// the countdown ends, and closed when the overlay closes (reward first when both happen).
#include <string>

#include "engine/services/AdRequest.h"
#include "engine/services/LoadableAd.h"

namespace eng {

struct AdReward {
    std::string type;
    double amount = 0;
};

class RewardedVideo : public LoadableAd {
public:
    using LoadableAd::LoadableAd;

    void LoadAd(const AdRequest& request, const std::string& unitId);
    // Main thread. Without a loaded video nothing is shown (a warning is logged).
    void Show();

    Event<> OnAdOpening;
    Event<> OnAdStarted;
    Event<AdReward> OnAdRewarded;
    Event<> OnAdClosed;
    Event<> OnAdLeavingApplication;
};

}  // namespace eng
