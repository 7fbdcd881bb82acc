/*
 * Ties the ad thread to the engine's clock and frames. Get finds the running engine's instance,
 * and each new ad is handed a weak pointer to the thread, so mThread here stays the owner.
 * Schedule turns a delay into a moment of running time, and OnEndOfFrame lets the thread run what
 * has come due by then.
 */
#include "engine/services/AdNetwork.h"

#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/core/Time.h"
#include "engine/services/InterstitialAd.h"
#include "engine/services/RewardedVideo.h"

namespace eng {

AdNetwork::AdNetwork() : mThread(std::make_shared<AdThread>()) {}

AdNetwork& AdNetwork::Get() {
    return Engine::Current().GetSystem<AdNetwork>();
}

void AdNetwork::Initialize(const std::string& appId) {
    AdNetwork& n = Get();
    n.mAppId = appId;
    n.mInitialized = true;
    Log::Info(LogCategory::Services, "ad network: initialised with app id '" + appId + "'");
}

std::shared_ptr<RewardedVideo> AdNetwork::CreateRewardedVideo() {
    return std::make_shared<RewardedVideo>(Get().Thread());
}

std::shared_ptr<InterstitialAd> AdNetwork::CreateInterstitial(const std::string& unitId) {
    return std::make_shared<InterstitialAd>(Get().Thread(), unitId);
}

// A delay of 1.5 requested at running time 12.0 is due at 13.5, so the work runs at the end of the
// first frame that has reached 13.5.
void AdNetwork::Schedule(double delaySeconds, std::function<void()> work) {
    mThread->Schedule(Time::RunningTime() + delaySeconds, std::move(work));
}

AdFill AdNetwork::FillSetting() {
    const std::string fill = Settings::GetString("ads_fill", "fill");
    if (fill == "fill") return AdFill::Fill;
    if (fill == "no-fill") return AdFill::NoFill;
    if (fill == "fail-load") return AdFill::FailLoad;
    throw std::runtime_error("setting 'ads_fill' is '" + fill + "'; expected \"fill\", \"no-fill\" or \"fail-load\"");
}

void AdNetwork::OnEndOfFrame() {
    mThread->RunDue(Time::RunningTime());
}

}  // namespace eng
