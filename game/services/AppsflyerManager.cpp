/*
 * Sends the player's events to the attribution service and the social network, and posts JSON
 * records to the game's log server. Awake sets up the two SDKs; Start restores today's play time,
 * fills the fields that go into the records and sends the first two; Update counts play time and
 * sends the timer records. Log records end in postString, a routine that asks mPlayLogGate before
 * posting and tells it the outcome. Start needs a DataManager that already holds the account.
 */
#include "game/services/AppsflyerManager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/base/Application.h"
#include "engine/base/LocalTime.h"
#include "engine/base/Log.h"
#include "engine/base/Prefs.h"
#include "engine/base/Settings.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/services/AttributionSdk.h"
#include "engine/services/HttpPoster.h"
#include "engine/services/SocialSdk.h"
#include "game/persistence/DataManager.h"
#include "game/persistence/NumberText.h"
#include "game/services/PlayLogRecord.h"
#include "game/shell/StringManager.h"

namespace Tovric {

namespace {

constexpr const char* kGameTimeDate = "GameTimeDate";
constexpr const char* kGameTime = "GameTime";
constexpr const char* kTimestampPrefix = "timestamp_";
// Points up to here are events of their own (timestamp_5 ... timestamp_300); later ones are
// one "timestamp" event carrying the point.
constexpr int kLastNamedPoint = 300;

DataManager& Data() {
    DataManager* data = DataManager::instance();
    if (!data) throw std::runtime_error("AppsflyerManager: there is no DataManager to read the account from");
    return *data;
}

// Used for the console line only; the posted text keeps its line ends. A lone "\n" stays, and each
// pass removes one pair, so the loop ends.
std::string ReplaceCrLf(std::string text) {
    for (size_t at; (at = text.find("\r\n")) != std::string::npos;) text.replace(at, 2, " ");
    return text;
}

}  // namespace

AppsflyerManager::AppsflyerManager()
    : mAppsFlyerDevKey(eng::Settings::GetString("attribution_dev_key", "")),
      mAndriodPackage(eng::Settings::GetString("attribution_app_id", "")),
      mHttpAdress(eng::Settings::GetString("playlog_url", "http://playlog.invalid/h5/send")),
      version(eng::Settings::GetString("game_version", "1.0.1")) {}

void AppsflyerManager::Awake() {
    Singleton::Awake();
    if (!IsInstance()) return;
    // A play-log endpoint that is not http(s) (a file:// URL would write the log into a local
    // file) or a time-out that is no time-out is a setting to fix: said at start.
    eng::HttpPoster::CheckRequest(mHttpAdress, PlayLogTimeout(),
                                  "play log (settings \"playlog_url\" and \"playlog_timeout_seconds\")");
    GetObject()->SetName(kCallbackObjectName);
    eng::Log::Info("-- Appsflyer Start -- ");
    eng::AttributionSdk::SetDevKey(mAppsFlyerDevKey);
    eng::AttributionSdk::RequestConversionData();
    eng::AttributionSdk::TrackAppLaunch();
    eng::AttributionSdk::SetAppId(mAndriodPackage);
    eng::AttributionSdk::Init(mAppsFlyerDevKey, kCallbackObjectName);
    eng::SocialSdk::Init();
}

void AppsflyerManager::Start() {
    const std::string storedDate = eng::Prefs::GetString(kGameTimeDate, "");
    const std::string today = Today();
    mGTPoint = BuildGameTimePoints();
    if (storedDate == today) {
        // The stored value is the last point newly reported, so a first-day run left at 47 s
        // resumes at 40.
        mGameTime = static_cast<float>(eng::Prefs::GetInt(kGameTime, 0));
    } else {
        mGameTime = 0;
        // The two writes belong together: today's date beside yesterday's seconds would make the
        // next start resume the old count.
        const eng::Prefs::Batch together;
        eng::Prefs::SetInt(kGameTime, 0);
        eng::Prefs::SetString(kGameTimeDate, today);
    }

    channel = eng::Application::Platform();
    Area = eng::Application::TimeZoneName();
    DataManager& data = Data();
    const DataItemPtr account = data.GetDataItemDeep("Account.ID");
    if (!account) throw std::runtime_error("AppsflyerManager: the data tree holds no \"Account.ID\"");
    // From here on records carry the account's id. Until now deviceUDID holds kPlaceholderUDID, so
    // the records below must not be sent any earlier.
    deviceUDID = account->mValue;

    std::string reason = "LOGIN";
    // The entry's presence decides, not its value. The first start adds it, so a later start that
    // finds it saved reports LOGIN.
    if (!data.GetDataItemDeep("Account.REGISTER")) {
        data.AddData("Account.REGISTER", "1", "");
        // A start cut short before its first frames show registers again, as it should: the
        // account made with it waits for those frames too.
        data.SaveFirstStartGroup("Account", StringManager::mAccountFile);
        reason = "REGISTER";
    }
    SendBasicPlayerLog(reason, "");
    // Covers second 0, in which SendTimerEvery10Seconds stays silent because mLastTimeInt already
    // holds 0.
    SendTimeEvent();
}

void AppsflyerManager::Update() {
    // The Android back key would close the game; players expect it to go to the background.
    if (eng::Input::GetKeyDown(eng::Key::Escape) && !(mBackKeyTaker && mBackKeyTaker()))
        eng::Application::SendToBackground();
    CountPlayTime();
    SendTimerEvery10Seconds();
}

// Cuts the time to whole seconds, so 40.7 s counts as 40. Several frames fall into that second and
// match the point; SingleEvent lets only the first of them report "timestamp_40".
void AppsflyerManager::CountPlayTime() {
    mGameTime += eng::Time::DeltaTime();
    const int reached = static_cast<int>(mGameTime);
    if (std::find(mGTPoint.begin(), mGTPoint.end(), reached) == mGTPoint.end()) return;
    const eng::Prefs::Batch together;  // the point's marker and the time it marks: one write
    if (SingleEvent(kTimestampPrefix + std::to_string(reached))) eng::Prefs::SetInt(kGameTime, reached);
}

// At 10.02 s the whole second is 10 and a record goes out; later frames of that second find
// mLastTimeInt equal to 10 and return, and the next record is due at 20 s.
void AppsflyerManager::SendTimerEvery10Seconds() {
    const int s = static_cast<int>(std::floor(eng::Time::RunningTime()));
    if (s % 10 != 0 || s == mLastTimeInt) return;
    mLastTimeInt = s;
    SendTimeEvent();
}

// 20, 300 and 1200 are added twice, where one range ends and the next begins. This does no harm,
// as CountPlayTime only asks whether a second is in the list.
std::vector<int> AppsflyerManager::BuildGameTimePoints() {
    std::vector<int> points{5, 10, 15, 20};
    for (int s = 20; s <= 300; s += 10) points.push_back(s);
    for (int s = 300; s <= 1200; s += 30) points.push_back(s);
    for (int s = 1200; s <= 7200; s += 60) points.push_back(s);
    return points;
}

std::string AppsflyerManager::Today() {
    return eng::FormatLocalNow("%Y%m%d");
}

// Besides the two SDKs, this writes a LEVEL record to the game's log server. The social event has
// a fixed name, so its description carries action and index joined, such as "win_12".
void AppsflyerManager::Tracking_Level(const std::string& level_action, const std::string& level_index) {
    eng::AttributionSdk::TrackRichEvent(level_action, {{"af_level_achieved", level_index}});
    eng::SocialSdk::LogAppEvent("fb_mobile_level_achieved", std::nullopt,
                                {{"fb_description", level_action + "_" + level_index}});
    SendBasicPlayerLog("LEVEL", level_index);
}

// `addition` reaches only the attribution service; the social event is described by its own name.
void AppsflyerManager::Tracking_RichEvent(const std::string& track_string, const std::string& addition) {
    eng::AttributionSdk::TrackRichEvent(track_string, {{"addition", addition}});
    eng::SocialSdk::LogAppEvent(track_string, std::nullopt, {{"fb_description", track_string}});
}

void AppsflyerManager::TrackingAdImpression(const std::string& type) {
    Tracking_RichEvent("AdImpression", type);
    eng::SocialSdk::LogAppEvent("AdImpression", 1, {{"ad_type", type}});
}

void AppsflyerManager::Tracking_Train(const std::string& event_name, const std::string& train_id, int gold_left) {
    eng::AttributionSdk::TrackRichEvent(event_name, {{"train_id", train_id}, {"gold", std::to_string(gold_left)}});
}

// The event's name is itself the Prefs key of its marker, so it must not equal a key used for
// something else. The marker is set before reporting, so a report that fails is not repeated.
bool AppsflyerManager::SingleEvent(const std::string& event_string) {
    if (eng::Prefs::GetString(event_string, "") == "1") return false;
    eng::Prefs::SetString(event_string, "1");
    if (event_string.find(kTimestampPrefix) != std::string::npos) {
        // The second piece between underscores is the point.
        const size_t first = event_string.find('_');
        const size_t second = event_string.find('_', first + 1);
        // In "timestamp_330" the first underscore is at 9 and there is no second, so the length is
        // huge and substr stops at the text's end, giving 330. That is above 300, so the event
        // becomes "timestamp" with "330"; "timestamp_40" keeps its name.
        const int point = NumberText::ParseInt32(event_string.substr(first + 1, second - first - 1));
        if (point > kLastNamedPoint)
            Tracking_RichEvent("timestamp", std::to_string(point));
        else
            Tracking_RichEvent(event_string, "1");
    }
    return true;
}

void AppsflyerManager::SendBasicPlayerLog(const std::string& reason, const std::string& info) {
    const std::string record = PlayLogRecord::Build({{"logType", "basicPlayerLog"},
                                                     {"gameName", gameId},
                                                     {"gameId", "vendaro"},
                                                     {"reason", reason},
                                                     {"channel", channel},
                                                     {"deviceUDID", deviceUDID},
                                                     {"area", Area},
                                                     {"gameVersion", version},
                                                     {"hg", "yunying"},
                                                     {"info", info}});
    StartRoutine(postString(record, nullptr, nullptr));
}

void AppsflyerManager::SendTimeEvent() {
    const std::string record = PlayLogRecord::Build({{"logType", "timerLog"},
                                                     {"gameName", gameId},
                                                     {"gameId", "vendaro"},
                                                     {"deviceUDID", deviceUDID},
                                                     {"hg", "game"}});
    StartRoutine(postString(record, nullptr, nullptr));
}

void AppsflyerManager::sendSomething(const std::string& post_string, Reply send_ok, Reply send_error) {
    StartRoutine(postString(post_string, std::move(send_ok), std::move(send_error)));
}

// The parameters are taken by value because the routine can outlive the call: the callers'
// `record` is gone by the time a suspended routine resumes.
eng::Routine AppsflyerManager::postString(std::string post_string, Reply send_ok, Reply send_error) {
    eng::Log::Info("post: " + ReplaceCrLf(post_string));
    mPlayLogGate.SetUrl(mHttpAdress);
    // Records that waited for the first lookup go on after its outcome: if the name resolved they
    // are posted, if not MaySend drops them while the pause lasts.
    if (mPlayLogGate.MustWait()) co_await eng::Until{[this] { return !mPlayLogGate.MustWait(); }};
    // The gate has already counted this drop, and nothing was sent, so Done is not called.
    if (!mPlayLogGate.MaySend(eng::Time::RunningTime())) {
        if (send_error) send_error("dropped: the log server is not reachable now");
        co_return;
    }
    std::shared_ptr<eng::HttpRequest> request;
    // The play log is best effort: a record that cannot even be sent is logged and dropped.
    try {
        request = eng::HttpPoster::Post(mHttpAdress, post_string, PlayLogTimeout());
    } catch (const std::exception& e) {
        // Done must run on this path too: it clears the mark of a lookup in flight, and if that
        // stayed set, later records could wait for ever.
        mPlayLogGate.Done(e.what(), eng::Time::RunningTime());
        if (send_error) send_error(e.what());
        eng::Log::Info(std::string("error:") + e.what());
        co_return;
    }
    co_await request;
    // Done takes an empty error for success, so a failure without a message is given a text.
    const std::string failure = request->error.empty() ? std::string("the request failed") : request->error;
    // The gate is told before the replies run, so a reply that sends another record finds it up to
    // date.
    mPlayLogGate.Done(request->failed ? failure : std::string(), eng::Time::RunningTime());
    if (request->failed) {
        if (send_error) send_error(request->error);
        eng::Log::Info("error:" + request->error);
    } else {
        if (send_ok) send_ok(request->responseText);
        eng::Log::Info("ok:" + request->responseText);
    }
}

double AppsflyerManager::PlayLogTimeout() {
    // A server that never answers must not keep requests piling up for the rest of the run.
    return eng::Settings::GetFloat("playlog_timeout_seconds", 30.0f);
}

void AppsflyerManager::didReceiveConversionData(const std::string& conversionData) {
    eng::Log::Info("AppsFlyerTrackerCallbacks:: got conversion data = " + conversionData);
}

void AppsflyerManager::didReceiveConversionDataWithError(const std::string& error) {
    eng::Log::Info("AppsFlyerTrackerCallbacks:: got conversion data error = " + error);
}

void AppsflyerManager::onAppOpenAttribution(const std::string& validateResult) {
    eng::Log::Info("AppsFlyerTrackerCallbacks:: got onAppOpenAttribution  = " + validateResult);
}

void AppsflyerManager::onAppOpenAttributionFailure(const std::string& error) {
    eng::Log::Info("AppsFlyerTrackerCallbacks:: got onAppOpenAttributionFailure error = " + error);
}

}  // namespace Tovric
