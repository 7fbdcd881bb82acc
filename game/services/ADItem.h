#pragma once
// One ad unit: wraps one ad object of the ad network, keeps it loaded, and brings the
// network's events, which arrive on the network's own thread, to the main thread through the
// dispatcher. The Handle* methods are that main-thread work, one per network event.
#include <memory>
#include <optional>
#include <string>

#include "engine/services/AdNetwork.h"
#include "engine/services/InterstitialAd.h"
#include "engine/services/RewardedVideo.h"
#include "game/services/AdManager.h"

namespace Tovric {

class ADItem : public eng::Component {
    ENG_COMPONENT(ADItem)
public:
    using Action = AdManager::Action;

    ADItem();

    AdManager::AdType mAdType = AdManager::AdType::Reward;
    AdManager::AdPurpose mAdPurpose = AdManager::AdPurpose::For_WhatEver;
    std::string mAndroidAdsID;  // setting "ads_android_unit_id" until the table's row
    std::string mIOSAdsID;      // setting "ads_ios_unit_id" until the table's row
    // Replaced on every show request, never cleared.
    Action videoPlaySuccess;
    Action videoPlayFailed;
    Action videoPlayClose;
    std::shared_ptr<eng::RewardedVideo> rewardBasedVideo;
    std::shared_ptr<eng::InterstitialAd> interstitial;

    void InitAdItem();
    void RequestRewardBasedVideo();
    void RequestInterstitial();
    void ShowRewardVideo(Action VideoPlaySuccess, Action VideoPlayFailed, Action VideoPlayClose);

    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoOpened() {}
    void HandleRewardBasedVideoStarted() {}
    void HandleRewardBasedVideoRewarded(const eng::AdReward& reward);
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoLeftApplication() {}
    void HandleOnAdFailedToLoad(const std::string& message);
    void HandleOnAdClosed();

    // A rewarded video asked of the network whose outcome has not come back yet.
    bool IsLoading() const;
    bool IsLoaded() const { return rewardBasedVideo && rewardBasedVideo->IsLoaded(); }
    // Loads of this unit that failed so far.
    int LoadFailures() const { return mLoadFailures; }

    void Visit(eng::FieldVisitor& v) override;

private:
    bool mLoadAsked = false;
    // The music's level when this unit's video took the screen, given back when it closes.
    std::optional<float> mMusicVolumeBeforeVideo;
    int mLoadFailures = 0;

    static void ShowDebugText(const std::string& text);
};

}  // namespace Tovric
