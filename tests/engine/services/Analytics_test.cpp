/*
 * Checks what the attribution and social SDK calls write to the analytics file, and how the
 * conversion answer gets back to a scene object. FileLines reads the file back for the event test.
 * The other tests request conversion data, initialise the SDK with a receiver's object name and
 * run frames, since the answer arrives by registered method name and not within the call. SetUp
 * therefore clears the SDK's state and registers the receiver before each test.
 */
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/scene/Registry.h"
#include "engine/services/AnalyticsFile.h"
#include "engine/services/AttributionSdk.h"
#include "engine/services/SocialSdk.h"
#include "tests/support/TestSupport.h"

namespace {

// Reads the file from its start on each call. A file that can't be opened gives an empty list,
// because the first getline fails.
std::vector<std::string> FileLines() {
    std::vector<std::string> out;
    std::ifstream in(eng::AnalyticsFile::Path());
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Receives the attribution SDK's callbacks by method name, as the game's manager does.
class ConversionReceiver : public eng::Component {
    ENG_COMPONENT(ConversionReceiver)
public:
    std::vector<std::string> data, errors;
    void Got(std::string text) { data.push_back(text); }
    void GotError(std::string text) { errors.push_back(text); }
};

class AnalyticsTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The SDK is used through static functions, so a request left over from one test could
        // otherwise be answered in the next.
        eng::AttributionSdk::Reset();
        eng::Registry::AddComponent<ConversionReceiver>();
        // The callback is found by this string, not by the C++ name, so Got can be renamed freely
        // but the string cannot.
        eng::Registry::AddMethod<ConversionReceiver>("didReceiveConversionData", &ConversionReceiver::Got);
        eng::Registry::AddMethod<ConversionReceiver>("didReceiveConversionDataWithError",
                                                     &ConversionReceiver::GotError);
    }
};

TEST_F(AnalyticsTest, EachEventIsOneJsonLineInTheDocumentedShape) {
    eng::AttributionSdk::TrackRichEvent("start", {{"af_level_achieved", "3"}});
    eng::SocialSdk::LogAppEvent("AdImpression", 1.0, {{"ad_type", "Reward"}});
    eng::SocialSdk::LogAppEvent("fb_mobile_level_achieved", std::nullopt, {{"fb_description", "start_3"}});
    eng::SocialSdk::LogAppEvent("spend", 2.5, {});
    eng::AttributionSdk::TrackRichEvent("quote\"and\\slash", {{"addition", "line\nbreak"}});
    // No frame has run since the calls, so each event has to be readable in the file as soon as
    // its call returns.
    const auto lines = FileLines();
    ASSERT_EQ(lines.size(), 5u);
    // Comparing raw text fixes the key order and number format as well as the content: 1.0 is
    // written as 1, a missing sum leaves out value_to_sum, and an empty parameter list still gives
    // an empty values object.
    EXPECT_EQ(lines[0], R"({"sdk":"attribution","event":"start","values":{"af_level_achieved":"3"}})");
    EXPECT_EQ(lines[1], R"({"sdk":"social","event":"AdImpression","value_to_sum":1,"values":{"ad_type":"Reward"}})");
    EXPECT_EQ(lines[2], R"({"sdk":"social","event":"fb_mobile_level_achieved","values":{"fb_description":"start_3"}})");
    EXPECT_EQ(lines[3], R"({"sdk":"social","event":"spend","value_to_sum":2.5,"values":{}})");
    // This line is parsed, so any valid JSON escaping passes. The count of five lines above
    // already shows that the line break inside the value did not split the record.
    const auto odd = nlohmann::json::parse(lines[4]);
    EXPECT_EQ(odd["event"], "quote\"and\\slash");
    EXPECT_EQ(odd["values"]["addition"], "line\nbreak");
}

TEST_F(AnalyticsTest, ConversionDataReachesTheNamedObjectInALaterFrame) {
    auto* receiver = engine->CreateObject("AppsFlyerTrackerCallbacks")->AddComponent<ConversionReceiver>();
    eng::AttributionSdk::RequestConversionData();
    eng::AttributionSdk::Init("dev-key", "AppsFlyerTrackerCallbacks");
    EXPECT_TRUE(receiver->data.empty());
    // The answer is not delivered inside Init, so the receiver is still empty before this frame
    // and holds one entry after it.
    Frames(1);
    ASSERT_EQ(receiver->data.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(receiver->data[0])["af_status"], "Organic");
    // Asked once, answered once.
    eng::AttributionSdk::Init("dev-key", "AppsFlyerTrackerCallbacks");
    // Init ran again without a new request, so two more frames must not add a second answer.
    Frames(2);
    EXPECT_EQ(receiver->data.size(), 1u);
    EXPECT_TRUE(receiver->errors.empty());
}

TEST_F(AnalyticsTest, WithoutADeveloperKeyTheErrorCallbackRuns) {
    auto* receiver = engine->CreateObject("Receiver")->AddComponent<ConversionReceiver>();
    eng::AttributionSdk::RequestConversionData();
    eng::AttributionSdk::Init("", "Receiver");
    // The request is still answered, once, but through the error method, and the data method stays
    // silent.
    Frames(1);
    EXPECT_TRUE(receiver->data.empty());
    ASSERT_EQ(receiver->errors.size(), 1u);
}

TEST_F(AnalyticsTest, AMissingReceiverIsLoggedNotFatal) {
    eng::AttributionSdk::RequestConversionData();
    eng::AttributionSdk::Init("dev-key", "Nobody");
    // No object has this name, so delivery has nowhere to go. The frame must still complete, and
    // the log must name the object it looked for.
    Frames(1);
    EXPECT_TRUE(eng::Log::Contains("no object 'Nobody'"));
}

}  // namespace
