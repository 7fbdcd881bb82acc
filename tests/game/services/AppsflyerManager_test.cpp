/*
 * Checks what the analytics manager sends and remembers: play-log records posted to a loopback
 * server, events handed to the attribution and social SDKs, and play time kept in the preferences.
 * Launch starts the manager and runs its first frame, which already sends two records, so tests
 * that count requests begin from two. Replies are picked up while frames run, hence the waits with
 * FramesUntil. Relaunch followed by Launch plays a second start on the same saved data.
 */
#include "game/services/AppsflyerManager.h"

#include <cstdlib>

#include "engine/base/Application.h"
#include "engine/base/Prefs.h"
#include "engine/input/InputSystem.h"
#include "tests/game/services/ServicesTest.h"

namespace {

using Tovric::AppsflyerManager;

class AppsflyerManagerTest : public test::ServicesTest {
protected:
    // TZ is set before the base class starts anything, because its value appears as "area" in the
    // records. The old value is copied into a string, since the pointer from getenv may not
    // survive setenv.
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        savedTz = tz ? tz : "";
        hadTz = tz != nullptr;
        setenv("TZ", "Europe/Berlin", 1);
        ServicesTest::SetUp();
    }
    // The base class shuts down while the test's time zone still holds. The environment belongs to
    // the whole process, so it is then put back for later tests.
    void TearDown() override {
        ServicesTest::TearDown();
        if (hadTz)
            setenv("TZ", savedTz.c_str(), 1);
        else
            unsetenv("TZ");
    }

    // The saved account id, which the records carry as deviceUDID.
    static std::string AccountId() { return Tovric::DataManager::instance()->GetDataItemDeep("Account.ID")->mValue; }
    static bool Logged(const std::string& fragment) { return eng::Log::Contains(fragment); }

    std::string savedTz;
    // Tells a TZ that was set but empty from one that was not set, as savedTz is empty in both
    // cases.
    bool hadTz = false;
};

TEST_F(AppsflyerManagerTest, TheFirstLaunchRegistersAndLaterLaunchesLogIn) {
    Launch();
    const std::string id = AccountId();
    ASSERT_EQ(id.size(), 30u);
    const std::string basic = R"({"logType": "basicPlayerLog", "gameName": "quorbel", "gameId": "vendaro", )"
                              R"("reason": "REGISTER", "channel": "Linux", "deviceUDID": ")" +
                              id +
                              R"(", "area": "Europe/Berlin", "gameVersion": "1.0.1", "hg": "yunying", "info": ""})";
    const std::string timer = R"({"logType": "timerLog", "gameName": "quorbel", "gameId": "vendaro", "deviceUDID": ")" +
                              id + R"(", "hg": "game"})";
    AwaitRequests(2);
    auto bodies = server.Bodies();
    // The two requests can arrive in either order. Sorting puts basicPlayerLog before timerLog.
    std::sort(bodies.begin(), bodies.end());
    EXPECT_EQ(bodies, (std::vector<std::string>{basic, timer}));

    Relaunch();
    Launch();
    EXPECT_EQ(AccountId(), id);
    // The server keeps counting across the relaunch: two records from each start.
    AwaitRequests(4);
    bodies = server.Bodies();
    std::string login = basic;
    // Replaces the 8 letters of REGISTER and nothing else, so the login record must repeat the
    // same id, version and field order.
    login.replace(login.find("REGISTER"), 8, "LOGIN");
    EXPECT_EQ(std::count(bodies.begin(), bodies.end(), login), 1);
    EXPECT_EQ(std::count(bodies.begin(), bodies.end(), basic), 1);
    EXPECT_TRUE(test::FramesUntil(*engine, [] { return Logged("ok:ok"); }));
}

TEST_F(AppsflyerManagerTest, TimerRecordsGoOutEveryTenSecondsOfRunningTimeButNotAtZero) {
    Launch();
    // The first frame sends one of its own; the running time is then still below 1 s.
    EXPECT_EQ(Posted("timerLog").size(), 1u);
    // Launch has already run one frame, so this makes 599 in total, or 9.98 s. The next frame is
    // number 600 and reaches 10 s exactly.
    Frames(598);  // 9.98 s
    EXPECT_EQ(Posted("timerLog").size(), 1u);
    Frames(1);  // 10 s
    EXPECT_EQ(Posted("timerLog").size(), 2u);
    Frames(599);  // 19.98 s
    EXPECT_EQ(Posted("timerLog").size(), 2u);
    Frames(1);  // 20 s
    EXPECT_EQ(Posted("timerLog").size(), 3u);
}

TEST_F(AppsflyerManagerTest, AValueWithQuotesStillMakesAValidRecord) {
    auto& manager = Launch();
    // Waits for the two start-up records first, so that the last body below is the one sent here.
    AwaitRequests(2);
    // Pasted in unescaped, this would end the info string early and add a second "reason", and the
    // final backslash would swallow the closing quote.
    const std::string info = "12\", \"reason\": \"forged\\";
    manager.SendBasicPlayerLog("LEVEL", info);
    AwaitRequests(3);
    // ordered_json keeps the keys as they were sent, so the list below checks their order as well
    // as their names.
    const auto record = nlohmann::ordered_json::parse(server.Bodies().back());
    EXPECT_EQ(record["info"], info);
    EXPECT_EQ(record["reason"], "LEVEL");
    std::vector<std::string> keys;
    for (auto& [k, v] : record.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"logType", "gameName", "gameId", "reason", "channel", "deviceUDID",
                                              "area", "gameVersion", "hg", "info"}));
}

TEST_F(AppsflyerManagerTest, AHangingServerNeverDelaysAFrame) {
    server.Hold();
    Launch();
    AwaitRequests(2);
    // Both records are at the server, unanswered, for as many frames as we care to run.
    const long before = engine->FrameCount();
    // The server answers only after Release, so a send that waited for its reply would stall these
    // frames.
    Frames(300);
    EXPECT_EQ(engine->FrameCount() - before, 300);
    EXPECT_FALSE(Logged("ok:"));
    EXPECT_FALSE(Logged("error:"));
    server.Release();
    EXPECT_TRUE(test::FramesUntil(*engine, [] { return Logged("ok:ok"); }));
}

TEST_F(AppsflyerManagerTest, AServerThatIsDownOrTooSlowIsLoggedAndDropped) {
    eng::Settings::Set("playlog_timeout_seconds", 0.2);
    server.Hold();
    Launch();
    auto failures = [] {
        int n = 0;
        for (const auto& l : eng::Log::Lines()) n += l.text.starts_with("error:");
        return n;
    };
    // Both start-up records run into the 0.2 s limit, and each is logged as one failure.
    EXPECT_TRUE(test::FramesUntil(*engine, [&] { return failures() == 2; }));
    EXPECT_TRUE(Logged("timed out"));

    std::string downUrl;
    {
        // The server ends with this scope, leaving a URL at which nothing listens. The relaunched
        // game thus meets a refused connection instead of a slow reply.
        test::LoopbackServer gone;
        downUrl = gone.Url();
    }
    eng::Settings::Set("playlog_url", downUrl);
    Relaunch();
    Launch();
    EXPECT_TRUE(test::FramesUntil(*engine, [&] { return failures() == 2; }));
}

TEST_F(AppsflyerManagerTest, ReplyCallbacksOfSendSomething) {
    auto& manager = Launch();
    // The callbacks hold references to these locals, so each send is waited for before the test
    // ends.
    std::string ok, error;
    server.SetReply(200, "fine");
    manager.sendSomething(
        "anything", [&](const std::string& t) { ok = t; }, [&](const std::string& t) { error = t; });
    EXPECT_TRUE(test::FramesUntil(*engine, [&] { return !ok.empty(); }));
    EXPECT_EQ(ok, "fine");
    EXPECT_TRUE(error.empty());
    server.SetReply(500, "broken");
    // A null success callback is accepted. The line break in the text is logged as a single space,
    // which keeps the log entry on one line, and status 500 goes to the error callback with the
    // code in its message.
    manager.sendSomething("a\r\nb", nullptr, [&](const std::string& t) { error = t; });
    EXPECT_TRUE(Logged("post: a b"));
    EXPECT_TRUE(test::FramesUntil(*engine, [&] { return !error.empty(); }));
    EXPECT_NE(error.find("500"), std::string::npos);
}

TEST_F(AppsflyerManagerTest, FiveSecondsOfPlayReportTimestamp5OncePerInstall) {
    Launch();
    // 310 frames are a little over 5 s. The stored GameTime is whole seconds, so it reads 5.
    Frames(310);
    auto events = Analytics("timestamp_5");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["sdk"], "attribution");
    EXPECT_EQ(events[0]["values"].dump(), R"({"addition":"1"})");
    EXPECT_EQ(events[1]["sdk"], "social");
    EXPECT_EQ(events[1]["values"].dump(), R"({"fb_description":"timestamp_5"})");
    EXPECT_EQ(eng::Prefs::GetInt("GameTime"), 5);

    // A later day counts from zero again, and 5 seconds are not reported twice.
    Relaunch();
    // Must be written before Launch, which compares the stored date with today and resets the
    // count when they differ.
    eng::Prefs::SetString("GameTimeDate", "20000101");
    auto& manager = Launch();
    EXPECT_EQ(eng::Prefs::GetString("GameTimeDate"), AppsflyerManager::Today());
    // The default of -1 tells a stored 0 from a missing entry.
    EXPECT_EQ(eng::Prefs::GetInt("GameTime", -1), 0);
    Frames(310);
    EXPECT_GT(manager.mGameTime, 5.0f);
    // The first run's two events are still in the list, so a repeat would make four. The check
    // above confirms that the 5 s mark was passed again.
    EXPECT_EQ(Analytics("timestamp_5").size(), 2u);
}

TEST_F(AppsflyerManagerTest, PlayTimeResumesOnTheSameDayAndLatePointsAreOneEvent) {
    eng::Prefs::SetString("GameTimeDate", AppsflyerManager::Today());
    // Starts 5 s short of the 300 s point, so 310 frames are enough to cross it.
    eng::Prefs::SetInt("GameTime", 295);
    auto& manager = Launch();
    EXPECT_NEAR(manager.mGameTime, 295.0f, 0.1f);
    Frames(5 * 60 + 10);
    auto at300 = Analytics("timestamp_300");
    ASSERT_EQ(at300.size(), 2u);
    EXPECT_EQ(at300[0]["values"]["addition"], "1");
    EXPECT_EQ(eng::Prefs::GetInt("GameTime"), 300);
    // Another 30 s leads to 330. From here the event is plain "timestamp" with the seconds as its
    // value, while the marker that prevents repeats is still stored as timestamp_330.
    Frames(30 * 60);
    auto late = Analytics("timestamp");
    ASSERT_EQ(late.size(), 2u);
    EXPECT_EQ(late[0]["values"]["addition"], "330");
    EXPECT_EQ(late[1]["values"]["fb_description"], "timestamp");
    EXPECT_TRUE(Analytics("timestamp_330").empty());
    EXPECT_EQ(eng::Prefs::GetInt("GameTime"), 330);
    EXPECT_EQ(eng::Prefs::GetString("timestamp_330"), "1");
}

TEST_F(AppsflyerManagerTest, ASingleEventOtherThanATimestampOnlyKeepsItsMarker) {
    auto& manager = Launch();
    // Returns true the first time a name is used and false afterwards; the memory is a "1" in the
    // preferences under that name.
    EXPECT_TRUE(manager.SingleEvent("load_game"));
    EXPECT_FALSE(manager.SingleEvent("load_game"));
    EXPECT_EQ(eng::Prefs::GetString("load_game"), "1");
    EXPECT_TRUE(Analytics().empty());
}

TEST_F(AppsflyerManagerTest, LevelAndAdImpressionEvents) {
    auto& manager = Launch();
    manager.Tracking_Level("finish", "12");
    manager.TrackingAdImpression("Reward");
    const auto all = Analytics();
    // Two events come from the level and three from the ad impression. The fifth carries
    // value_to_sum beside its values, not among them.
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all[0].dump(), R"({"sdk":"attribution","event":"finish","values":{"af_level_achieved":"12"}})");
    EXPECT_EQ(all[1].dump(),
              R"({"sdk":"social","event":"fb_mobile_level_achieved","values":{"fb_description":"finish_12"}})");
    EXPECT_EQ(all[2].dump(), R"({"sdk":"attribution","event":"AdImpression","values":{"addition":"Reward"}})");
    EXPECT_EQ(all[3].dump(), R"({"sdk":"social","event":"AdImpression","values":{"fb_description":"AdImpression"}})");
    EXPECT_EQ(all[4].dump(),
              R"({"sdk":"social","event":"AdImpression","value_to_sum":1,"values":{"ad_type":"Reward"}})");
    // Tracking_Level also posts a play-log record. It is still the last one here, so the ad
    // impression added none.
    const auto level = Posted("basicPlayerLog").back();
    EXPECT_NE(level.find(R"("reason": "LEVEL")"), std::string::npos);
    EXPECT_NE(level.find(R"("info": "12"})"), std::string::npos);
}

TEST_F(AppsflyerManagerTest, StartUpSetsTheSdksUpAndConversionDataIsLogged) {
    auto& manager = Launch();
    EXPECT_TRUE(Logged("-- Appsflyer Start -- "));
    EXPECT_EQ(manager.GetObject()->Name(), AppsflyerManager::kCallbackObjectName);
    EXPECT_EQ(eng::AttributionSdk::DevKey(), "qb-attribution-dev-key-0001");
    EXPECT_EQ(eng::AttributionSdk::AppId(), "com.tovric.quorbel");
    EXPECT_TRUE(eng::SocialSdk::IsInitialized());
    // The conversion data is delivered on the frame after the start.
    Frames(1);
    EXPECT_TRUE(
        Logged("AppsFlyerTrackerCallbacks:: got conversion data = " + eng::AttributionSdk::OrganicConversionData()));
    // Called directly in place of the SDK; each callback is expected to log its argument under its
    // own prefix.
    manager.didReceiveConversionDataWithError("e1");
    manager.onAppOpenAttribution("r2");
    manager.onAppOpenAttributionFailure("e3");
    EXPECT_TRUE(Logged("AppsFlyerTrackerCallbacks:: got conversion data error = e1"));
    EXPECT_TRUE(Logged("AppsFlyerTrackerCallbacks:: got onAppOpenAttribution  = r2"));
    EXPECT_TRUE(Logged("AppsFlyerTrackerCallbacks:: got onAppOpenAttributionFailure error = e3"));
}

TEST_F(AppsflyerManagerTest, TheBackKeySendsTheAppToTheBackgroundOncePerPress) {
    int sent = 0;
    // The handler refers to the local counter, so it has to be removed before the test returns.
    eng::Application::SetBackgroundHandler([&] { ++sent; });
    Launch();
    auto& input = eng::InputSystem::Current();
    input.Push(eng::InputEvent::KeyDown(eng::Key::Escape));
    Frames(5);  // held down: one press
    // The release needs a frame of its own, or the next key-down would not count as a new press.
    input.Push(eng::InputEvent::KeyUp(eng::Key::Escape));
    Frames(1);
    EXPECT_EQ(sent, 1);
    input.Push(eng::InputEvent::KeyDown(eng::Key::Escape));
    Frames(1);
    EXPECT_EQ(sent, 2);
    EXPECT_TRUE(Logged("send to background"));
    eng::Application::SetBackgroundHandler(nullptr);
}

}  // namespace
