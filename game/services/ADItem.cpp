/*
 * Runs one ad unit, an interstitial or a rewarded video, and asks for a new ad after each close or
 * failed load. InitAdItem makes the first request; from then on the network's events drive the
 * unit, passed through OnMainThread so that the handlers change its members on the main thread. A
 * rewarded video is one object reused for every load, while an interstitial is created anew for
 * each request. ShowRewardVideo stores the caller's callbacks, which the reward and close handlers
 * call later.
 */
#include "game/services/ADItem.h"

#include "engine/base/Dispatcher.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/scene/FieldVisitor.h"
#include "game/audio/AudioManager.h"
#include "game/services/AppsflyerManager.h"

namespace Tovric {

namespace {

// Listeners run on the ad network's thread: they only queue the unit's handler for the main
// thread, where a unit destroyed in the meantime reads as absent and is skipped.
template <class... Args>
auto OnMainThread(const eng::Ref<ADItem>& self, void (ADItem::*handler)(Args...)) {
    // Arguments are taken and stored by value because the handler runs after the network's call
    // has returned, when a reference to its message could dangle.
    return [self, handler](std::decay_t<Args>... args) {
        eng::Dispatcher::Post([self, handler, args...] {
            if (ADItem* item = self.Get()) (item->*handler)(args...);
        });
    };
}

void ReportPlayLog(const std::string& reason, const std::string& unitId) {
    if (auto* analytics = AppsflyerManager::instance()) analytics->SendBasicPlayerLog(reason, unitId);
}

}  // namespace

ADItem::ADItem()
    : mAndroidAdsID(eng::Settings::GetString("ads_android_unit_id", "")),
      mIOSAdsID(eng::Settings::GetString("ads_ios_unit_id", "")) {}

void ADItem::Visit(eng::FieldVisitor& v) {
    v.Field("mAdType", mAdType);
    v.Field("mAdPurpose", mAdPurpose);
    v.Field("mAndroidAdsID", mAndroidAdsID);
    v.Field("mIOSAdsID", mIOSAdsID);
}

void ADItem::InitAdItem() {
    const std::string ids = GetObject()->Name() + "   " + mAndroidAdsID;
    if (mAdType == AdManager::AdType::Interstitial) {
        eng::Log::Info("RequestInterstitial: " + ids);
        RequestInterstitial();
    } else if (mAdType == AdManager::AdType::Reward) {
        rewardBasedVideo = eng::AdNetwork::CreateRewardedVideo();
        const eng::Ref<ADItem> self(this);
        eng::RewardedVideo& v = *rewardBasedVideo;
        // Listeners go on before the first request, so that an early answer is not missed. They
        // are added only here because the same video object serves the later loads; adding them on
        // each request would run a handler several times for one event.
        v.OnAdLoaded.AddListener(OnMainThread(self, &ADItem::HandleRewardBasedVideoLoaded));
        v.OnAdFailedToLoad.AddListener(OnMainThread(self, &ADItem::HandleRewardBasedVideoFailedToLoad));
        v.OnAdOpening.AddListener(OnMainThread(self, &ADItem::HandleRewardBasedVideoOpened));
        v.OnAdStarted.AddListener(OnMainThread(self, &ADItem::HandleRewardBasedVideoStarted));
        v.OnAdRewarded.AddListener(OnMainThread(self, &ADItem::HandleRewardBasedVideoRewarded));
        v.OnAdClosed.AddListener(OnMainThread(self, &ADItem::HandleRewardBasedVideoClosed));
        v.OnAdLeavingApplication.AddListener(OnMainThread(self, &ADItem::HandleRewardBasedVideoLeftApplication));
        eng::Log::Info("RequestRewardBasedVideo: " + ids);
        RequestRewardBasedVideo();
    }
}

bool ADItem::IsLoading() const {
    // The flag is cleared by a handler queued for the main thread, so it is still set for a moment
    // after the video has loaded; asking the video itself covers that gap. A failed load leads to
    // a new request, so the unit goes on counting as loading.
    return mLoadAsked && rewardBasedVideo && !rewardBasedVideo->IsLoaded();
}

// Needs the video object that InitAdItem creates for the Reward type.
void ADItem::RequestRewardBasedVideo() {
    mLoadAsked = true;
    rewardBasedVideo->LoadAd(eng::AdRequest::Default(), mAndroidAdsID);
    ReportPlayLog("VEDIOREQUEST", mAndroidAdsID);
}

void ADItem::RequestInterstitial() {
    // The new object starts without listeners, so they are added on each request. Repeat requests
    // come from queued handlers, so the old object is not replaced inside its own event.
    interstitial = eng::AdNetwork::CreateInterstitial(mAndroidAdsID);
    const eng::Ref<ADItem> self(this);
    interstitial->OnAdFailedToLoad.AddListener(OnMainThread(self, &ADItem::HandleOnAdFailedToLoad));
    interstitial->OnAdClosed.AddListener(OnMainThread(self, &ADItem::HandleOnAdClosed));
    interstitial->LoadAd(eng::AdRequest::Default());
    ReportPlayLog("VEDIOREQUEST", mAndroidAdsID);
}

// Either the video is shown and the outcome arrives later through the success and close callbacks,
// or the failed callback runs before this returns. The callbacks replace those of an earlier call,
// and each may be empty.
void ADItem::ShowRewardVideo(Action VideoPlaySuccess, Action VideoPlayFailed, Action VideoPlayClose) {
    videoPlaySuccess = std::move(VideoPlaySuccess);
    videoPlayFailed = std::move(VideoPlayFailed);
    videoPlayClose = std::move(VideoPlayClose);
    eng::Log::Info(" -- ShowRewardVideo -- " + GetObject()->Name());
    const AdManager* manager = AdManager::instance();
    const bool initialised = manager && manager->mIsInit;
    if (initialised && rewardBasedVideo && rewardBasedVideo->IsLoaded()) {
        // Read before Show, while the music still plays at its usual level. If there is no audio
        // manager, no level is noted here.
        if (const auto* audio = AudioManager::instance()) mMusicVolumeBeforeVideo = audio->MusicVolume();
        rewardBasedVideo->Show();
        if (auto* analytics = AppsflyerManager::instance()) analytics->TrackingAdImpression("Reward");
        ReportPlayLog("VEDIOPLAY", mAndroidAdsID);
        return;
    }
    if (initialised) {
        eng::Log::Info(" --  rewardBasedVideo.IsLoaded() == false -- ");
        ShowDebugText("rewardBasedVideo.IsLoaded false ");
    } else {
        eng::Log::Info(" --  AdManager.instance.mIsInit == false -- ");
    }
    // The caller learns at once, inside this call, that there is nothing to watch.
    if (videoPlayFailed) videoPlayFailed();
}

// Does nothing when there is no manager or it has no debug label, so handlers can call it freely.
void ADItem::ShowDebugText(const std::string& text) {
    const AdManager* manager = AdManager::instance();
    if (eng::Text* debug = manager ? manager->mDebugText.Get() : nullptr) debug->SetText(text);
}

void ADItem::HandleRewardBasedVideoLoaded() {
    mLoadAsked = false;
    ShowDebugText("HandleRewardBasedVideoLoaded event received");
}

void ADItem::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
    ShowDebugText("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
    ++mLoadFailures;
    RequestRewardBasedVideo();
}

// Closing the video does not run the success callback, so a caller has to grant its reward from
// success and not from close.
void ADItem::HandleRewardBasedVideoRewarded(const eng::AdReward&) {
    if (videoPlaySuccess) videoPlaySuccess();
}

void ADItem::HandleRewardBasedVideoClosed() {
    // The video had the screen and the sound; the music comes back at the level it played at
    // before, not louder: the shipped music plays well below full volume under the effects. A
    // player who switched the music off keeps it off, as the level alone starts nothing.
    if (auto* audio = AudioManager::instance(); audio && audio->mBGMAudio && mMusicVolumeBeforeVideo)
        audio->SetMusicVolume(*mMusicVolumeBeforeVideo);
    // Forgotten after use, so a later close cannot bring back the level noted for an earlier
    // video.
    mMusicVolumeBeforeVideo.reset();
    if (videoPlayClose) videoPlayClose();
    // The video just watched is used up, so the next one is requested now to be ready for a later
    // ShowRewardVideo.
    RequestRewardBasedVideo();
}

void ADItem::HandleOnAdFailedToLoad(const std::string&) {
    RequestInterstitial();
}

void ADItem::HandleOnAdClosed() {
    RequestInterstitial();
}

}  // namespace Tovric
