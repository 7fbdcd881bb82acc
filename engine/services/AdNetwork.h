#pragma once
// Stand-in for the mobile ad network's SDK. Initialise it with an app id, then create
// rewarded videos and interstitials; they load on the network's own thread and raise their
// events from there (see AdThread). Listeners must hand their work to the main thread
// (Dispatcher::Post) before touching game state.
//
// Settings choose the behaviour: "ads_fill" is "fill" (loads succeed), "no-fill" or
// "fail-load" (loads fail with that reason); "ads_load_seconds" is how long a load takes;
// "ads_video_seconds" how long a shown video runs before it grants its reward.
#include <memory>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/services/AdThread.h"

namespace eng {

class RewardedVideo;
class InterstitialAd;

enum class AdFill { Fill, NoFill, FailLoad };

class AdNetwork : public System {
public:
    AdNetwork();

    // The ad network of the running engine.
    static AdNetwork& Get();
    static void Initialize(const std::string& appId);
    bool IsInitialized() const { return mInitialized; }
    const std::string& AppId() const { return mAppId; }

    // One rewarded-video object per caller: each routes only its own videos' events.
    static std::shared_ptr<RewardedVideo> CreateRewardedVideo();
    static std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId);

    // Runs `work` on the network's thread once `delaySeconds` of running time have passed.
    void Schedule(double delaySeconds, std::function<void()> work);
    std::weak_ptr<AdThread> Thread() const { return mThread; }
    std::thread::id ThreadId() const { return mThread->Id(); }

    // From the "ads_fill" setting; throws naming the setting when its value is unknown.
    static AdFill FillSetting();

    void OnEndOfFrame() override;

private:
    std::shared_ptr<AdThread> mThread;
    std::string mAppId;
    bool mInitialized = false;
};

}  // namespace eng
