#pragma once
// Fixture of the services tests: a fresh engine whose play log goes to a loopback server, the
// data step of start-up, and readers for what went out (play-log posts, analytics lines).
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/services/AnalyticsFile.h"
#include "engine/services/AttributionSdk.h"
#include "engine/services/SocialSdk.h"
#include "game/persistence/ConfigManager.h"
#include "game/persistence/DataManager.h"
#include "game/services/AppsflyerManager.h"
#include "tests/support/FramesUntil.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/game/GameTest.h"

namespace test {

class ServicesTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        eng::AttributionSdk::Reset();
        eng::SocialSdk::Reset();
        eng::Settings::Set("playlog_url", server.Url());
    }

    // The data step of start-up (first-run data or the save files), then the analytics manager,
    // both through their first frame.
    Tovric::AppsflyerManager& Launch() {
        auto* data = engine->CreateObject("Data");
        data->AddComponent<Tovric::DataManager>();
        data->AddComponent<Tovric::ConfigManager>();
        auto* manager = engine->CreateObject("Analytics")->AddComponent<Tovric::AppsflyerManager>();
        Frames(1);
        return *manager;
    }

    // As if the app were closed and opened again: a new engine over the same data folder.
    void Relaunch() {
        engine.reset();
        eng::Log::Clear();
        eng::AttributionSdk::Reset();
        engine = std::make_unique<eng::Engine>();
    }

    // Records handed to the play log so far (from the "post: " lines), optionally of one type.
    static std::vector<std::string> Posted(const std::string& logType = "") {
        std::vector<std::string> out;
        const std::string marker = "\"logType\": \"" + logType + "\"";
        for (const auto& line : eng::Log::Lines())
            if (line.text.starts_with("post: ") && (logType.empty() || line.text.find(marker) != std::string::npos))
                out.push_back(line.text.substr(6));
        return out;
    }

    // Lines of the analytics file, in the order written, optionally of one event.
    static std::vector<nlohmann::ordered_json> Analytics(const std::string& eventName = "") {
        std::vector<nlohmann::ordered_json> out;
        std::ifstream in(eng::AnalyticsFile::Path());
        for (std::string line; std::getline(in, line);) {
            auto j = nlohmann::ordered_json::parse(line);
            if (eventName.empty() || j["event"] == eventName) out.push_back(std::move(j));
        }
        return out;
    }

    // Waits for the server to have received `count` requests.
    void AwaitRequests(size_t count) {
        EXPECT_TRUE(FramesUntil(*engine, [&] { return server.Count() >= count; })) << "got " << server.Count();
    }

    LoopbackServer server;
};

}  // namespace test
