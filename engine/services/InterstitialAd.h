#pragma once
// An interstitial of the ad network stand-in, made for one unit id. Loads like a rewarded
// video; a shown interstitial is the same full-screen overlay without a reward. Events are
// raised on the network's thread.
#include <string>

#include "engine/services/AdRequest.h"
#include "engine/services/LoadableAd.h"

namespace eng {

class InterstitialAd : public LoadableAd {
public:
    InterstitialAd(std::weak_ptr<AdThread> thread, std::string unitId)
        : LoadableAd(std::move(thread)), mAdUnitId(std::move(unitId)) {}

    void LoadAd(const AdRequest& request);
    // Main thread. Without a loaded ad nothing is shown (a warning is logged).
    void Show();

    Event<> OnAdOpening;
    Event<> OnAdClosed;

private:
    std::string mAdUnitId;
};

}  // namespace eng
