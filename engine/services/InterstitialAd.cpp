/*
 * Loads a full-screen ad for one fixed unit and shows it once per load, passing the overlay's
 * closing on as an event.
 */
#include "engine/services/InterstitialAd.h"

#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/services/AdVideoOverlay.h"

namespace eng {

void InterstitialAd::LoadAd(const AdRequest&) {
    StartLoad(mAdUnitId);
}

void InterstitialAd::Show() {
    if (!IsLoaded()) {
        Log::Warning(LogCategory::Services,
                     "ad network: no interstitial is loaded for '" + mAdUnitId + "'; nothing shown");
        return;
    }
    Consume();
    Raise(0, [this] { OnAdOpening.Invoke(); });
    // The captured shared pointer keeps this ad alive for as long as the overlay holds the close
    // callback.
    AdVideoOverlay::Open(Settings::GetFloat("ads_video_seconds", 5.0f), nullptr,
                         [this, keep = shared_from_this()] { Raise(0, [this] { OnAdClosed.Invoke(); }); });
}

}  // namespace eng
