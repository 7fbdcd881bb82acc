#pragma once
// Turns the ad table into live ad units and offers the game one call that matters: show a
// rewarded video for a purpose and report back success, failure or close.
//
// The table (config/ads.csv): lines starting with "//" are comments; an "AppID" line gives the
// app ids, "AppID,<android>,<ios>"; any other line of exactly four fields is a unit,
// "<type>,<purpose>,<android unit id>,<ios unit id>", its type and purpose found by substring
// ("Interstitial", else "Reward", else a banner; "Money", "Diamond", "Live", "Level", "Key",
// else any purpose). Other lines are skipped.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/TextAsset.h"
#include "engine/ui/Text.h"
#include "game/shell/Singleton.h"

namespace Tovric {

class ADItem;

class AdManager : public Singleton<AdManager> {
    ENG_COMPONENT(AdManager)
public:
    enum class AdType { Banner = 0, Interstitial = 1, Reward = 2 };
    enum class AdPurpose { For_Money = 0, For_Diamond = 1, For_Live = 2, For_Level = 3, For_Key = 4, For_WhatEver = 5 };
    using Action = std::function<void()>;

    static const char* Name(AdType type);
    static const char* Name(AdPurpose purpose);
    static AdType TypeOf(const std::string& field);
    static AdPurpose PurposeOf(const std::string& field);

    AdManager();

    std::string mAndroidAppID;  // setting "ads_android_app_id" until the table's AppID row
    std::string mIOSAppID;      // setting "ads_ios_app_id" until the table's AppID row
    bool mIsInit = false;
    std::vector<eng::Ref<ADItem>> mADItemList;
    eng::Ref<ADItem> mADItemTemplate;
    eng::TextAsset mAdsID;
    // Optional: shows the latest diagnostic line of the units.
    eng::Ref<eng::Text> mDebugText;

    void buildItems();
    // Initialises the ad network and every unit, once, when the network is reachable.
    void InitAdManager();
    // Every rewarded unit of `purpose` is asked to show. Without a loaded video (or without
    // initialisation) `VideoPlayFailed` runs inside this call; otherwise the outcome comes in a
    // later frame: success when the reward is granted, then canceled when the video closes.
    void ShowRewardVideo(AdPurpose purpose, const Action& VideoPlaySuccess, const Action& VideoPlayFailed,
                         const Action& VideoPlayCanceled);
    // The state of the rewarded videos of a purpose, for a screen that would rather wait a
    // moment for one on its way than tell the player there is none: loaded (one can be shown
    // now), loading (none loaded, one asked for), and how many loads have failed so far.
    bool IsVideoLoaded(AdPurpose purpose) const;
    bool IsVideoLoading(AdPurpose purpose) const;
    int VideoLoadFailures(AdPurpose purpose) const;
    // Interstitials and banners are configured but never shown.
    void ShowInterstitials(AdPurpose) {}
    void RequestBanner(AdPurpose) {}
    void ShowBanner() {}

    void Visit(eng::FieldVisitor& v) override;

protected:
    void Start() override;
};

}  // namespace Tovric
