/*
 * Reads the ad table into ad units, brings the ad network up once, and passes a show request to
 * the rewarded units whose purpose matches. Start builds the units before it initialises the
 * network, because the table may replace the app id and initialisation reaches only the units
 * already in mADItemList. While the device is offline mIsInit stays false, and the next show
 * request tries again. The three queries walk the same list and change nothing.
 */
#include "game/services/AdManager.h"

#include <stdexcept>

#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneLoader.h"
#include "engine/services/AdNetwork.h"
#include "game/persistence/ConfigManager.h"
#include "game/services/ADItem.h"
#include "game/services/AppsflyerManager.h"
#include "game/shell/StringManager.h"

namespace Tovric {

namespace {

// Blank text gives an empty string. For " ab " the first visible character is at 1 and the last at
// 2, so 2 - 1 + 1 = 2 characters are kept.
std::string Trim(const std::string& text) {
    const char* space = " \t\r\n\v\f";
    const size_t first = text.find_first_not_of(space);
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

const char* AdManager::Name(AdType type) {
    switch (type) {
        case AdType::Banner:
            return "Banner";
        case AdType::Interstitial:
            return "Interstitial";
        case AdType::Reward:
            return "Reward";
    }
    return "Banner";
}

const char* AdManager::Name(AdPurpose purpose) {
    switch (purpose) {
        case AdPurpose::For_Money:
            return "For_Money";
        case AdPurpose::For_Diamond:
            return "For_Diamond";
        case AdPurpose::For_Live:
            return "For_Live";
        case AdPurpose::For_Level:
            return "For_Level";
        case AdPurpose::For_Key:
            return "For_Key";
        case AdPurpose::For_WhatEver:
            return "For_WhatEver";
    }
    return "For_WhatEver";
}

AdManager::AdType AdManager::TypeOf(const std::string& field) {
    if (Contains(field, "Interstitial")) return AdType::Interstitial;
    if (Contains(field, "Reward")) return AdType::Reward;
    return AdType::Banner;
}

// The first match in this order wins and case counts: "Level_Key" gives For_Level, while "key"
// matches nothing and gives For_WhatEver.
AdManager::AdPurpose AdManager::PurposeOf(const std::string& field) {
    if (Contains(field, "Money")) return AdPurpose::For_Money;
    if (Contains(field, "Diamond")) return AdPurpose::For_Diamond;
    if (Contains(field, "Live")) return AdPurpose::For_Live;
    if (Contains(field, "Level")) return AdPurpose::For_Level;
    if (Contains(field, "Key")) return AdPurpose::For_Key;
    return AdPurpose::For_WhatEver;
}

AdManager::AdManager()
    : mAndroidAppID(eng::Settings::GetString("ads_android_app_id", "")),
      mIOSAppID(eng::Settings::GetString("ads_ios_app_id", "")) {}

void AdManager::Visit(eng::FieldVisitor& v) {
    v.Field("mADItemTemplate", mADItemTemplate);
    v.Field("mAdsID", mAdsID);
    v.Field("mDebugText", mDebugText);
}

void AdManager::Start() {
    buildItems();
    InitAdManager();
}

// Appends to mADItemList without clearing it, so it must run once; a second call would add the
// units again.
void AdManager::buildItems() {
    eng::Log::Info(" -- buildItems -- ");
    const auto lines = ConfigManager::getAllLine(mAdsID.text);
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.starts_with("//")) continue;
        const auto fields = ConfigManager::SplitFields(line);
        if (line.starts_with("AppID")) {
            if (fields.size() < 3)
                throw std::runtime_error("ad table '" + mAdsID.path + "' line " + std::to_string(i + 1) +
                                         ": the AppID row needs an Android and an iOS app id");
            mAndroidAppID = Trim(fields[1]);
            mIOSAppID = Trim(fields[2]);
            continue;
        }
        // The AppID row has to be dealt with above, since one with three fields would be skipped
        // here.
        if (fields.size() != 4) continue;
        if (!mADItemTemplate)
            throw std::runtime_error("AdManager on '" + GetObject()->Name() +
                                     "': mADItemTemplate is not assigned, so no ad unit can be made");
        ADItem* item = eng::Instantiate(mADItemTemplate.Get(), GetObject());
        item->mAdType = TypeOf(fields[0]);
        item->mAdPurpose = PurposeOf(fields[1]);
        item->GetObject()->SetName(std::string(Name(item->mAdType)) + "_" + Name(item->mAdPurpose));
        item->mAndroidAdsID = Trim(fields[2]);
        item->mIOSAdsID = Trim(fields[3]);
        mADItemList.emplace_back(item);
    }
}

void AdManager::InitAdManager() {
    const bool reachable = eng::Application::InternetReachable();
    eng::Log::Info(std::string(" -- InitAdManager : ") + (reachable ? "ReachableViaLocalAreaNetwork" : "NotReachable"));
    if (!reachable || mIsInit) return;
    // Set before the units are initialised; from here on a repeated call returns above, so the
    // network is not initialised twice.
    mIsInit = true;
    eng::AdNetwork::Initialize(mAndroidAppID);
    for (auto& ref : mADItemList)
        if (ADItem* item = ref.Get()) item->InitAdItem();
    eng::Log::Info(" -- InitAdManager -- ");
}

void AdManager::ShowRewardVideo(AdPurpose purpose, const Action& VideoPlaySuccess, const Action& VideoPlayFailed,
                                const Action& VideoPlayCanceled) {
    // The click is counted before it is known whether a video can be shown, and the request goes
    // on without an analytics instance.
    if (auto* analytics = AppsflyerManager::instance())
        analytics->Tracking_RichEvent(StringManager::mClickLookVideo, "");
    if (!mIsInit) InitAdManager();
    eng::Log::Info(" -- ShowRewardVideo -- ");
    // Matching units all get the same three callbacks, so two units of one purpose each report
    // their own outcome. The purpose must be equal: a For_WhatEver unit does not serve a
    // For_Diamond request.
    for (auto& ref : mADItemList) {
        ADItem* item = ref.Get();
        if (item && item->mAdType == AdType::Reward && item->mAdPurpose == purpose)
            item->ShowRewardVideo(VideoPlaySuccess, VideoPlayFailed, VideoPlayCanceled);
    }
}

namespace {

// Skips references whose object is gone. `fn` may not run at all, so the queries below start from
// false or 0 and that is their answer when no unit matches.
template <class Fn>
void ForRewardUnits(const std::vector<eng::Ref<ADItem>>& items, AdManager::AdPurpose purpose, Fn fn) {
    for (const auto& ref : items)
        if (const ADItem* item = ref.Get();
            item && item->mAdType == AdManager::AdType::Reward && item->mAdPurpose == purpose)
            fn(*item);
}

}  // namespace

bool AdManager::IsVideoLoaded(AdPurpose purpose) const {
    bool loaded = false;
    ForRewardUnits(mADItemList, purpose, [&](const ADItem& item) { loaded = loaded || item.IsLoaded(); });
    return mIsInit && loaded;
}

// A loaded video outranks one on its way: with one unit loaded and another loading, this returns
// false and IsVideoLoaded returns true.
bool AdManager::IsVideoLoading(AdPurpose purpose) const {
    bool loading = false;
    ForRewardUnits(mADItemList, purpose, [&](const ADItem& item) { loading = loading || item.IsLoading(); });
    return mIsInit && loading && !IsVideoLoaded(purpose);
}

// Sums over the units, so 2 failures in one and 3 in another give 5. Unlike the two queries above,
// it does not depend on mIsInit.
int AdManager::VideoLoadFailures(AdPurpose purpose) const {
    int failures = 0;
    ForRewardUnits(mADItemList, purpose, [&](const ADItem& item) { failures += item.LoadFailures(); });
    return failures;
}

}  // namespace Tovric
