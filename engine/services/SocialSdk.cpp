/*
 * Builds one JSON object per app event and appends it to the analytics file, next to a
 * process-wide flag that Init sets and Reset clears.
 */
#include "engine/services/SocialSdk.h"

#include <cmath>
#include <cstdint>

namespace eng {

namespace {
bool gInitialized = false;

// Whole sums are written as integers (1, not 1.0), as the service's own logs show them.
nlohmann::ordered_json Number(double value) {
    // The limit lies just under 2^53 (about 9.007e15), up to which a double holds every integer
    // exactly. 2.0 becomes 2, while 2.5, NaN and infinities stay doubles.
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 9.0e15)
        return static_cast<std::int64_t>(value);
    return value;
}
}  // namespace

void SocialSdk::Init() {
    gInitialized = true;
}
bool SocialSdk::IsInitialized() {
    return gInitialized;
}
void SocialSdk::Reset() {
    gInitialized = false;
}

void SocialSdk::LogAppEvent(const std::string& eventName, std::optional<double> valueToSum,
                            const StringMap& parameters) {
    nlohmann::ordered_json line;
    line["sdk"] = "social";
    line["event"] = eventName;
    if (valueToSum) line["value_to_sum"] = Number(*valueToSum);
    line["values"] = AnalyticsFile::Values(parameters);
    AnalyticsFile::Append(line);
}

}  // namespace eng
