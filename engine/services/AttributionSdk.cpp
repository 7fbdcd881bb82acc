/*
 * Keeps the attribution keys in one process-wide state, writes events to the analytics file and
 * answers a request for conversion data. The order of calls matters: RequestConversionData only
 * sets a flag, which the next Init consumes by posting one delivery to the dispatcher. A request
 * made after Init therefore waits for another Init. Events are written whether or not Init has
 * run.
 */
#include "engine/services/AttributionSdk.h"

#include "engine/base/Dispatcher.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/scene/Registry.h"

namespace eng {

namespace {
struct AttributionState {
    std::string devKey;
    std::string appId;
    bool conversionRequested = false;
    bool initialized = false;
};
AttributionState& State() {
    static AttributionState s;
    return s;
}

// Looks the receiver up by name at delivery time, so it may be created after Init. A missing
// engine, object or method ends in a warning and the data is not kept for later.
void Deliver(const std::string& receiver, const std::string& method, const std::string& text) {
    Engine* engine = Engine::CurrentOrNull();
    SceneObject* target = engine ? engine->Find(receiver) : nullptr;
    if (!target || !Registry::Invoke(target, "", method, text))
        Log::Warning(LogCategory::Services,
                     "attribution: no object '" + receiver + "' with a " + method + " method to call");
}
}  // namespace

void AttributionSdk::SetDevKey(const std::string& devKey) {
    State().devKey = devKey;
}
void AttributionSdk::SetAppId(const std::string& appId) {
    State().appId = appId;
}
void AttributionSdk::RequestConversionData() {
    State().conversionRequested = true;
}
void AttributionSdk::TrackAppLaunch() {
    Log::Info(LogCategory::Services, "attribution: app launch reported");
}

void AttributionSdk::Init(const std::string& devKey, const std::string& callbackObject) {
    auto& s = State();
    s.devKey = devKey;
    s.initialized = true;
    if (!s.conversionRequested) return;
    // Cleared so that a second Init does not deliver again without a new request.
    s.conversionRequested = false;
    // The real service answers over the network, never inside the call that asked.
    if (devKey.empty()) {
        // The name is captured by copy, because the work runs after Init has returned and its
        // arguments may be gone.
        Dispatcher::Post([callbackObject] {
            Deliver(callbackObject, "didReceiveConversionDataWithError", "no developer key is set");
        });
    } else {
        Dispatcher::Post(
            [callbackObject] { Deliver(callbackObject, "didReceiveConversionData", OrganicConversionData()); });
    }
}

void AttributionSdk::TrackRichEvent(const std::string& eventName, const StringMap& values) {
    nlohmann::ordered_json line;
    line["sdk"] = "attribution";
    line["event"] = eventName;
    line["values"] = AnalyticsFile::Values(values);
    AnalyticsFile::Append(line);
}

bool AttributionSdk::IsInitialized() {
    return State().initialized;
}
const std::string& AttributionSdk::DevKey() {
    return State().devKey;
}
const std::string& AttributionSdk::AppId() {
    return State().appId;
}
std::string AttributionSdk::OrganicConversionData() {
    return R"({"af_status":"Organic","af_message":"organic install"})";
}
// Clears the state only; a delivery already posted still runs.
void AttributionSdk::Reset() {
    State() = AttributionState{};
}

}  // namespace eng
