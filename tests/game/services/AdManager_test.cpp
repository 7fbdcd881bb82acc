/*
 * Runs the ad manager against the engine's simulated ad network, from the text of an ad table to
 * the callbacks of a show request. Build turns a table into units within one frame, BuildLoaded
 * also waits until their ads are there, and Show notes which callbacks ran. Time passes only
 * through Frames, at about sixty to the second, so the frame counts follow from the load and video
 * lengths set in SetUp. Results are read from the log, the play-log posts and the analytics file.
 */
#include "game/services/AdManager.h"

#include <thread>

#include "engine/audio/AudioSource.h"
#include "engine/base/Application.h"
#include "engine/scene/SceneLoader.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/AdVideoOverlay.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/services/ADItem.h"
#include "tests/game/services/ServicesTest.h"

namespace {

using Tovric::ADItem;
using Tovric::AdManager;
using Type = AdManager::AdType;
using Purpose = AdManager::AdPurpose;

class AdManagerTest : public test::ServicesTest {
protected:
    // The base class comes first, because Launch needs its engine and play-log address. With these
    // settings a load succeeds after 0.5 s, about 30 frames, and a video lasts 1 s, about 60.
    // Tests that want another outcome change a setting afterwards.
    void SetUp() override {
        ServicesTest::SetUp();
        eng::Settings::Set("ads_fill", "fill");
        eng::Settings::Set("ads_load_seconds", 0.5);
        eng::Settings::Set("ads_video_seconds", 1.0);
        Launch();
    }

    // A manager over `table` with a unit template, through its first frame.
    AdManager& Build(const std::string& table) {
        // The template and the table must be in place before the frame runs, because the units are
        // made from them during that frame. The template hangs under the manager's object but does
        // not appear in the unit list.
        auto* object = engine->CreateObject("AdManager");
        auto* manager = object->AddComponent<AdManager>();
        auto* templ = engine->CreateObject("ADItemTemplate", object)->AddComponent<ADItem>();
        manager->mADItemTemplate = templ;
        // A pair of name and text: the table is given directly, and the name serves to point at it
        // in error messages.
        manager->mAdsID = {"config/ads.csv", table};
        Frames(1);
        return *manager;
    }
    // With the frame inside Build this makes 31 frames, one more than the 0.5 s load takes.
    AdManager& BuildLoaded(const std::string& table) {
        AdManager& m = Build(table);
        Frames(30);
        return m;
    }

    // Goes through the static instance, so it sees the manager built last. The units come in the
    // order of their table rows, which the tests rely on when they index the result.
    std::vector<ADItem*> Units() {
        std::vector<ADItem*> out;
        for (auto& ref : AdManager::instance()->mADItemList) out.push_back(ref.Get());
        return out;
    }
    std::vector<eng::AdVideoOverlay*> Overlays() { return engine->FindObjectsOfType<eng::AdVideoOverlay>(); }
    // Counts play-log records by an exact reason and the beginning of their info: the pattern for
    // info has no closing quote, so an empty `info` matches every record with that reason. It
    // searches the log, so Log::Clear sets the count back to zero.
    static size_t PostedWith(const std::string& reason, const std::string& info = "") {
        size_t n = 0;
        for (const auto& r : Posted("basicPlayerLog"))
            n += r.find("\"reason\": \"" + reason + "\"") != std::string::npos &&
                 r.find("\"info\": \"" + info) != std::string::npos;
        return n;
    }

    // What the three callbacks of a show request saw, and on which thread.
    void Show(Purpose purpose) {
        AdManager::instance()->ShowRewardVideo(
            purpose, [this] { Record("success"); }, [this] { Record("failed"); }, [this] { Record("close"); });
    }
    // Both lists grow together: threads[i] is the thread on which calls[i] ran.
    void Record(const std::string& what) {
        calls.push_back(what);
        threads.push_back(std::this_thread::get_id());
    }
    std::vector<std::string> calls;
    std::vector<std::thread::id> threads;
};

const char* kLiveTable = "AppID,app-a,app-i\nReward,Live,live-a,live-i\n";

TEST_F(AdManagerTest, TheTableMakesUnitsByTypeAndPurposeSubstrings) {
    // Spaces and the carriage return are trimmed, and comments, blank lines and rows with three or
    // five fields make no unit. Type and purpose are matched as case-sensitive substrings, with
    // Banner and For_WhatEver when nothing fits: "Video" and "reward" both become banners.
    // "KeyMoney" contains two purposes, and Money wins over Key. The last row counts although no
    // line break ends it.
    AdManager& m = Build(
        "// type,purpose,android,ios\n"
        "AppID , android-app , ios-app \n"
        "Reward,Live,live-a,live-i\n"
        "RewardVideo,GoldMoney, money-a ,money-i\r\n"
        "Video,Other,b-a,b-i\n"
        "Interstitial,Level,int-a,int-i\n"
        "Reward,Live,three\n"
        "Reward,Live,a,b,five\n"
        "\n"
        "MoneyKey,KeyMoney,x,y\n"
        "reward,live,lower,case");
    struct Expected {
        const char* name;
        Type type;
        Purpose purpose;
        const char* android;
        const char* ios;
    };
    const Expected expected[] = {
        {"Reward_For_Live", Type::Reward, Purpose::For_Live, "live-a", "live-i"},
        {"Reward_For_Money", Type::Reward, Purpose::For_Money, "money-a", "money-i"},
        {"Banner_For_WhatEver", Type::Banner, Purpose::For_WhatEver, "b-a", "b-i"},
        {"Interstitial_For_Level", Type::Interstitial, Purpose::For_Level, "int-a", "int-i"},
        {"Banner_For_Money", Type::Banner, Purpose::For_Money, "x", "y"},
        {"Banner_For_WhatEver", Type::Banner, Purpose::For_WhatEver, "lower", "case"},
    };
    const auto units = Units();
    // Must stop the test on a mismatch, since the loop indexes `expected` by the number of units.
    ASSERT_EQ(units.size(), std::size(expected));
    for (size_t i = 0; i < units.size(); ++i) {
        EXPECT_EQ(units[i]->GetObject()->Name(), expected[i].name) << i;
        EXPECT_EQ(units[i]->mAdType, expected[i].type) << i;
        EXPECT_EQ(units[i]->mAdPurpose, expected[i].purpose) << i;
        EXPECT_EQ(units[i]->mAndroidAdsID, expected[i].android) << i;
        EXPECT_EQ(units[i]->mIOSAdsID, expected[i].ios) << i;
        EXPECT_EQ(units[i]->GetObject()->Parent(), m.GetObject()) << i;
    }
    EXPECT_EQ(m.mAndroidAppID, "android-app");
    EXPECT_EQ(m.mIOSAppID, "ios-app");
    EXPECT_TRUE(m.mIsInit);
    // Of the two ids in each row the Android one is used here, for the app as well as for the ad
    // requests logged below.
    EXPECT_EQ(eng::AdNetwork::Get().AppId(), "android-app");
    EXPECT_TRUE(eng::Log::Contains("RequestRewardBasedVideo: Reward_For_Live   live-a"));
    EXPECT_TRUE(eng::Log::Contains("RequestInterstitial: Interstitial_For_Level   int-a"));
    // Rewarded and interstitial units ask for an ad; banners do not.
    EXPECT_EQ(PostedWith("VEDIOREQUEST"), 3u);
}

TEST_F(AdManagerTest, AnAppIdRowWithoutBothIdsIsAnErrorNamingTheLine) {
    Build("// ids\nAppID,only-one\nReward,Live,a,b");
    EXPECT_TRUE(eng::Log::Contains("ad table 'config/ads.csv' line 2: the AppID row needs"));
    // The row after the bad one is well formed, yet makes no unit: the error ends the reading of
    // the table.
    EXPECT_TRUE(Units().empty());
}

TEST_F(AdManagerTest, WithoutUnitsAShowRequestOnlyReportsTheClick) {
    Build("// nothing but ids\nAppID,app-a,app-i");
    EXPECT_TRUE(Units().empty());
    Show(Purpose::For_Live);
    // Two seconds, longer than a load and a video together, so a late callback would show up.
    Frames(120);
    EXPECT_TRUE(calls.empty());
    // One click writes two lines under this event name, and the total below shows that nothing
    // else was written.
    EXPECT_EQ(Analytics("video_play_click").size(), 2u);
    EXPECT_EQ(Analytics().size(), 2u);
}

TEST_F(AdManagerTest, WithNoVideoLoadedTheFailureRunsInsideTheCall) {
    // Only one frame has run, so the first load is still under way when the show is asked for.
    Build(kLiveTable);
    Show(Purpose::For_Live);
    EXPECT_EQ(calls, std::vector<std::string>{"failed"});
    EXPECT_TRUE(eng::Log::Contains(" --  rewardBasedVideo.IsLoaded() == false -- "));
    // The video finishes loading during these frames. The request that already failed must not be
    // taken up again.
    Frames(120);
    EXPECT_EQ(calls, std::vector<std::string>{"failed"});
    EXPECT_TRUE(Overlays().empty());
}

TEST_F(AdManagerTest, WithoutNetworkAShowRetriesInitialisationAndFailsUntilThereIsOne) {
    // Set before Build, because the manager tries to initialise in its first frame.
    eng::Settings::Set("network_reachable", false);
    AdManager& m = Build(kLiveTable);
    EXPECT_FALSE(m.mIsInit);
    EXPECT_TRUE(eng::Log::Contains(" -- InitAdManager : NotReachable"));
    EXPECT_EQ(PostedWith("VEDIOREQUEST"), 0u);
    Show(Purpose::For_Live);
    EXPECT_EQ(calls, std::vector<std::string>{"failed"});
    EXPECT_TRUE(eng::Log::Contains(" --  AdManager.instance.mIsInit == false -- "));

    eng::Settings::Set("network_reachable", true);
    // This call initialises the manager and requests the video, but loading takes another 0.5 s,
    // so it still ends in "failed". Only the third request, 30 frames later, finds a video to
    // play.
    Show(Purpose::For_Live);
    EXPECT_TRUE(m.mIsInit);
    EXPECT_EQ(PostedWith("VEDIOREQUEST", "live-a"), 1u);
    Frames(30);
    Show(Purpose::For_Live);
    Frames(70);
    EXPECT_EQ(calls, (std::vector<std::string>{"failed", "failed", "success", "close"}));
}

TEST_F(AdManagerTest, AWatchedVideoBringsRewardThenCloseOnTheMainThreadAndLoadsAgain) {
    BuildLoaded(kLiveTable);
    ADItem* unit = Units().at(0);
    ASSERT_TRUE(unit->rewardBasedVideo->IsLoaded());
    Show(Purpose::For_Live);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(Overlays().size(), 1u);
    EXPECT_EQ(PostedWith("VEDIOPLAY", "live-a"), 1u);
    EXPECT_EQ(Analytics("AdImpression").size(), 3u);
    // One frame more than the 1 s video. The reward is reported when the video ends, not when it
    // starts, which is why `calls` was still empty above.
    Frames(61);
    EXPECT_EQ(calls, (std::vector<std::string>{"success", "close"}));
    for (auto id : threads) EXPECT_EQ(id, std::this_thread::get_id());
    // After the close the next video is on its way.
    EXPECT_EQ(PostedWith("VEDIOREQUEST", "live-a"), 2u);
    Frames(31);
    EXPECT_TRUE(unit->rewardBasedVideo->IsLoaded());
}

TEST_F(AdManagerTest, ClosingAVideoEarlyBringsOnlyTheCloseAndTheMusicBack) {
    auto* audio = engine->CreateObject("AudioManager")->AddComponent<Tovric::AudioManager>();
    auto* music = audio->GetObject()->AddComponent<eng::AudioSource>();
    // Starts at 0.2 so that the 1.0 expected at the end cannot be the volume it began with.
    music->SetVolume(0.2f);
    audio->mBGMAudio = music;
    BuildLoaded(kLiveTable);
    Show(Purpose::For_Live);
    Frames(10);
    ASSERT_EQ(Overlays().size(), 1u);
    // Ten frames are about 0.17 s of a 1 s video, so no reward is due.
    Overlays()[0]->Close();
    Frames(120);
    EXPECT_EQ(calls, std::vector<std::string>{"close"});
    EXPECT_FLOAT_EQ(music->Volume(), 1.0f);
}

TEST_F(AdManagerTest, TwoUnitsOfOnePurposeAreBothAskedToShow) {
    // "RewardedVideo" and "ForLive" match by substring like the plain names, so the first two rows
    // share type and purpose. The third must stay silent.
    BuildLoaded("Reward,Live,first,i1\nRewardedVideo,ForLive,second,i2\nReward,Money,money,i3");
    Show(Purpose::For_Live);
    EXPECT_EQ(Overlays().size(), 2u);
    EXPECT_EQ(PostedWith("VEDIOPLAY", "first"), 1u);
    EXPECT_EQ(PostedWith("VEDIOPLAY", "second"), 1u);
    EXPECT_EQ(PostedWith("VEDIOPLAY", "money"), 0u);
    Frames(61);
    // Each unit runs the callbacks of the request for itself, so one click brings two rewards, one
    // unit after the other.
    EXPECT_EQ(calls, (std::vector<std::string>{"success", "close", "success", "close"}));
}

TEST_F(AdManagerTest, AFailedLoadIsRequestedAgainAtOnce) {
    eng::Settings::Set("ads_fill", "no-fill");
    for (const char* table : {"Reward,Live,unit-x,i", "Interstitial,Level,unit-x,i"}) {
        // The posts are counted from the log, so the second table must start with an empty one.
        eng::Log::Clear();
        Build(table);
        EXPECT_EQ(PostedWith("VEDIOREQUEST", "unit-x"), 1u) << table;
        // The failure comes at the end of the frame that reaches 0.5 s; the unit asks again in the next.
        Frames(31);
        EXPECT_EQ(PostedWith("VEDIOREQUEST", "unit-x"), 2u) << table;
        Frames(31);
        EXPECT_EQ(PostedWith("VEDIOREQUEST", "unit-x"), 3u) << table;
        // The first manager has to be gone before the next pass builds its own, since the helpers
        // reach the manager through the one static instance.
        eng::Destroy(AdManager::instance()->GetObject());
        Frames(1);
    }
}

TEST_F(AdManagerTest, AnAssignedDebugTextShowsTheUnitsLatestDiagnostic) {
    auto* debug = engine->CreateObject("Debug")->AddComponent<eng::Text>();
    AdManager& m = Build(kLiveTable);
    m.mDebugText = debug;
    Show(Purpose::For_Live);
    EXPECT_EQ(debug->GetText(), "rewardBasedVideo.IsLoaded false ");
    Frames(31);
    EXPECT_EQ(debug->GetText(), "HandleRewardBasedVideoLoaded event received");
    // Changed only once a video is loaded: that video can still be shown, and the setting hits the
    // load that follows its close. Hence 61 frames to play and 31 more to fail.
    eng::Settings::Set("ads_fill", "fail-load");
    Show(Purpose::For_Live);
    Frames(61 + 31);
    EXPECT_EQ(debug->GetText(), "HandleRewardBasedVideoFailedToLoad event received with message: Internal error");
}

TEST_F(AdManagerTest, TheShippedPrefabsBuildTheShippedUnits) {
    eng::Instantiate(eng::SceneLoader::Prefab("prefabs/AdManager.json"));
    Frames(1);
    std::vector<std::string> names;
    for (ADItem* unit : Units()) names.push_back(unit->GetObject()->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Reward_For_Live", "Reward_For_Money", "Reward_For_Key",
                                               "Interstitial_For_Level"}));
    EXPECT_EQ(eng::AdNetwork::Get().AppId(), "qb-ads-app-android-0001");
    const eng::SceneObject* analytics = eng::SceneLoader::Prefab("prefabs/AppsflyerManager.json");
    // The object's name in the prefab and the constant in the code have to agree; renaming only
    // one of them fails here.
    EXPECT_EQ(analytics->Name(), Tovric::AppsflyerManager::kCallbackObjectName);
    EXPECT_NE(analytics->GetComponent<Tovric::AppsflyerManager>(), nullptr);
}

}  // namespace
