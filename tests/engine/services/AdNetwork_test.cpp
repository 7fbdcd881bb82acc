/*
 * Tests the simulated ad network: loading, showing and closing rewarded videos and interstitials,
 * with outcomes and durations taken from settings. The fixture initializes the network and
 * attaches listeners that write every video event to a shared Recorder. Time moves only through
 * Frames, at 60 frames per second of running time, so the 0.5 s load takes 30 frames and the 1 s
 * video 60. Events arrive on the network's own thread, not the test's, which is why the Recorder
 * has a lock.
 */
#include "engine/services/AdNetwork.h"

#include <mutex>
#include <thread>

#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/services/AdVideoOverlay.h"
#include "engine/services/InterstitialAd.h"
#include "engine/services/RewardedVideo.h"
#include "tests/support/TestSupport.h"

namespace {

// Records the events of one ad object and the thread each arrived on.
struct Recorder {
    // Guards both vectors, since callbacks add to them from the network's thread while the test
    // reads.
    std::mutex mutex;
    std::vector<std::string> events;
    std::vector<std::thread::id> threads;
    void Add(const std::string& e) {
        std::lock_guard lock(mutex);
        events.push_back(e);
        threads.push_back(std::this_thread::get_id());
    }
    // Returns a copy made under the lock, so the caller can compare it while further events
    // arrive.
    std::vector<std::string> Events() {
        std::lock_guard lock(mutex);
        return events;
    }
};

class AdNetworkTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Set anew for every test, because some tests change the fill outcome.
        eng::Settings::Set("ads_fill", "fill");
        eng::Settings::Set("ads_load_seconds", 0.5);
        eng::Settings::Set("ads_video_seconds", 1.0);
        eng::AdNetwork::Initialize("app-id");
    }

    // Attaches the listeners before any load is requested, so no event can be missed.
    std::shared_ptr<eng::RewardedVideo> Video() {
        auto v = eng::AdNetwork::CreateRewardedVideo();
        v->OnAdLoaded.AddListener([this] { rec.Add("loaded"); });
        v->OnAdFailedToLoad.AddListener([this](std::string m) { rec.Add("failed: " + m); });
        v->OnAdOpening.AddListener([this] { rec.Add("opening"); });
        v->OnAdStarted.AddListener([this] { rec.Add("started"); });
        v->OnAdRewarded.AddListener([this](eng::AdReward) { rec.Add("rewarded"); });
        v->OnAdClosed.AddListener([this] { rec.Add("closed"); });
        return v;
    }
    std::shared_ptr<eng::RewardedVideo> LoadedVideo() {
        auto v = Video();
        v->LoadAd(eng::AdRequest::Default(), "unit");
        // Matches ads_load_seconds: 0.5 s at 60 frames per second. A longer delay in SetUp needs
        // more frames here.
        Frames(30);
        EXPECT_TRUE(v->IsLoaded());
        // Drops the "loaded" entry so that tests see only the events of showing the video.
        rec.events.clear();
        return v;
    }
    // Gives null when no video is on screen; the tests use that to check that the overlay is gone
    // or never appeared.
    eng::AdVideoOverlay* Overlay() { return engine->FindObjectOfType<eng::AdVideoOverlay>(); }

    Recorder rec;
};

TEST_F(AdNetworkTest, ALoadEndsAfterItsDelayOfRunningTimeOnTheNetworksOwnThread) {
    auto video = Video();
    video->LoadAd(eng::AdRequest::Default(), "unit-1");
    // 29 frames are about 0.483 s, just short of the 0.5 s delay, so nothing may have arrived yet.
    Frames(29);
    EXPECT_FALSE(video->IsLoaded());
    EXPECT_TRUE(rec.Events().empty());
    Frames(1);  // 0.5 s of running time reached
    EXPECT_TRUE(video->IsLoaded());
    ASSERT_EQ(rec.Events(), std::vector<std::string>{"loaded"});
    EXPECT_NE(rec.threads[0], std::this_thread::get_id());
    EXPECT_EQ(rec.threads[0], eng::AdNetwork::Get().ThreadId());
}

TEST_F(AdNetworkTest, TheFillSettingChoosesTheOutcome) {
    const std::pair<const char*, const char*> cases[] = {
        {"fill", "loaded"}, {"no-fill", "failed: No fill"}, {"fail-load", "failed: Internal error"}};
    for (auto [fill, outcome] : cases) {
        rec.events.clear();
        // Changed after Initialize and still effective: the outcome is chosen for each load, not
        // once at start.
        eng::Settings::Set("ads_fill", fill);
        auto video = Video();
        video->LoadAd(eng::AdRequest::Default(), "unit");
        Frames(30);
        EXPECT_EQ(rec.Events(), std::vector<std::string>{outcome}) << fill;
        EXPECT_EQ(video->IsLoaded(), std::string(fill) == "fill") << fill;
    }
}

// A bad setting is thrown straight from LoadAd and does not arrive as a failed-to-load event. The
// message has to contain both the setting's name and its value.
TEST_F(AdNetworkTest, AnUnknownFillSettingIsAnErrorNamingIt) {
    eng::Settings::Set("ads_fill", "sometimes");
    auto video = Video();
    try {
        video->LoadAd(eng::AdRequest::Default(), "unit");
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("ads_fill"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("sometimes"), std::string::npos);
    }
}

TEST_F(AdNetworkTest, BeforeInitialisationLoadsFail) {
    // The Initialize call in SetUp went to the previous engine's network. The load on this one
    // does not throw; it reports its failure through the event.
    engine = std::make_unique<eng::Engine>();  // a fresh network
    auto video = Video();
    video->LoadAd(eng::AdRequest::Default(), "unit");
    Frames(30);
    EXPECT_EQ(rec.Events(),
              std::vector<std::string>{std::string("failed: ") + eng::LoadableAd::kNotInitializedMessage});
}

TEST_F(AdNetworkTest, AShownVideoCountsDownThenRewardsAndClosesByItselfHeadless) {
    auto video = LoadedVideo();
    video->Show();
    // Showing uses up the loaded video at once, before any frame has run, so another show needs a
    // new load.
    EXPECT_FALSE(video->IsLoaded());
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_EQ(Overlay()->CountdownText(), "1");
    Frames(1);
    EXPECT_EQ(rec.Events(), (std::vector<std::string>{"opening", "started"}));
    // With the frame above this makes 59 of the video's 60 frames, so the reward is still one
    // frame away.
    Frames(58);
    EXPECT_EQ(rec.Events().size(), 2u);
    Frames(1);
    EXPECT_EQ(rec.Events(), (std::vector<std::string>{"opening", "started", "rewarded", "closed"}));
    // The list also holds the thread of the earlier "loaded" event, so this covers every callback
    // of the video's life.
    for (auto id : rec.threads) EXPECT_NE(id, std::this_thread::get_id());
    EXPECT_EQ(Overlay(), nullptr);
}

TEST_F(AdNetworkTest, ClosingBeforeTheEndBringsOnlyTheClose) {
    auto video = LoadedVideo();
    video->Show();
    // 20 frames are a third of the 1 s video. The 100 frames after closing run well past its end,
    // where a reward would have come had the countdown gone on.
    Frames(20);
    Overlay()->Close();
    Frames(100);
    EXPECT_EQ(rec.Events(), (std::vector<std::string>{"opening", "started", "closed"}));
}

TEST_F(AdNetworkTest, WithAWindowTheVideoWaitsForTheCloseButtonAfterItsReward) {
    // Headless mode is global state, so it is switched back at the end of the test.
    eng::Application::SetHeadless(false);
    auto video = LoadedVideo();
    video->Show();
    // Twice the video's length: the reward has been given, but with a window the overlay stays
    // until Close is called.
    Frames(120);
    EXPECT_EQ(rec.Events(), (std::vector<std::string>{"opening", "started", "rewarded"}));
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_TRUE(Overlay()->RewardGranted());
    EXPECT_EQ(Overlay()->CountdownSeconds(), 0);
    Overlay()->Close();
    Frames(1);
    EXPECT_EQ(rec.Events().back(), "closed");
    eng::Application::SetHeadless(true);
}

// Showing without a load is neither an exception nor an event; only the log tells of it.
TEST_F(AdNetworkTest, ShowingWithoutALoadedVideoShowsNothing) {
    auto video = Video();
    video->Show();
    Frames(120);
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_TRUE(rec.Events().empty());
    EXPECT_TRUE(eng::Log::Contains("no rewarded video is loaded"));
}

TEST_F(AdNetworkTest, AnInterstitialLoadsForItsUnitAndClosesWithoutReward) {
    // An interstitial gets its unit when created, whereas a rewarded video is given it with
    // LoadAd.
    auto ad = eng::AdNetwork::CreateInterstitial("inter-1");
    ad->OnAdLoaded.AddListener([this] { rec.Add("loaded"); });
    ad->OnAdClosed.AddListener([this] { rec.Add("closed"); });
    ad->LoadAd(eng::AdRequest::Default());
    Frames(30);
    EXPECT_EQ(ad->UnitId(), "inter-1");
    ad->Show();
    // Lasts as long as the 1 s video setting, after which the ad closes without a call to Close.
    Frames(60);
    EXPECT_EQ(rec.Events(), (std::vector<std::string>{"loaded", "closed"}));
}

}  // namespace
