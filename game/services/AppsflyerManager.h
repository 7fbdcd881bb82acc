#pragma once
// Reports what the player does: events to the attribution service and the social network's
// analytics, and short JSON records to the game's own log server. It also counts today's play
// time, reporting fixed play-time points once per install, sends a timer record every ten
// seconds of running time, and sends the app to the background on the back key (Escape).
//
// Its object is named AppsFlyerTrackerCallbacks: the attribution SDK calls the conversion-data
// callbacks on the object of that name.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "game/services/PlayLogGate.h"
#include "game/shell/Singleton.h"

namespace Tovric {

class AppsflyerManager : public Singleton<AppsflyerManager> {
    ENG_COMPONENT(AppsflyerManager)
public:
    using Reply = std::function<void(const std::string&)>;

    static constexpr const char* kCallbackObjectName = "AppsFlyerTrackerCallbacks";
    static constexpr const char* kPlaceholderUDID = "quorbel-test-device";

    AppsflyerManager();

    // A screen that gives the back key (Escape) a meaning of its own while it is up: the pause
    // of a run. It returns true when it used the key; otherwise the key sends the app to the
    // background.
    std::function<bool()> mBackKeyTaker;

    std::string mAppsFlyerDevKey;  // setting "attribution_dev_key"
    std::string mIOSAppID;
    std::string mAndriodPackage;  // setting "attribution_app_id"
    bool tokenSent = false;
    float mGameTime = 0;  // seconds of play today
    std::vector<int> mGTPoint;
    int mLastTimeInt = 0;
    std::string mHttpAdress;  // setting "playlog_url"
    std::string gameId = "quorbel";
    std::string deviceUDID = kPlaceholderUDID;
    std::string channel;
    std::string Area;
    std::string version;  // setting "game_version"

    void Tracking_Level(const std::string& level_action, const std::string& level_index);
    void Tracking_RichEvent(const std::string& track_string, const std::string& addition);
    void TrackingAdImpression(const std::string& type);
    // An attribution event about a train ("store_draw", "train_unlock"): which train, and the
    // gold the player holds after it.
    void Tracking_Train(const std::string& event_name, const std::string& train_id, int gold_left);
    // Reports `event_string` once per install; false when it was reported before.
    bool SingleEvent(const std::string& event_string);
    void SendBasicPlayerLog(const std::string& reason, const std::string& info);
    void SendTimeEvent();
    // Completes the designed interface; nothing in the game calls it.
    void sendSomething(const std::string& post_string, Reply send_ok, Reply send_error);

    // Attribution SDK callbacks: each only logs what it got.
    void didReceiveConversionData(const std::string& conversionData);
    void didReceiveConversionDataWithError(const std::string& error);
    void onAppOpenAttribution(const std::string& validateResult);
    void onAppOpenAttributionFailure(const std::string& error);

    // 5, 10, 15, 20, then every 10 s to 300, every 30 s to 1200, every 60 s to 7200.
    static std::vector<int> BuildGameTimePoints();
    // Today's local date as "yyyyMMdd".
    static std::string Today();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    PlayLogGate mPlayLogGate;
    void CountPlayTime();
    void SendTimerEvery10Seconds();
    eng::Routine postString(std::string post_string, Reply send_ok, Reply send_error);
    static double PlayLogTimeout();
};

}  // namespace Tovric
