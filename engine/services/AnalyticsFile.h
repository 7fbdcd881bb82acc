#pragma once
// What the analytics stand-ins were asked to send: one JSON line per event, appended to
// <data>/analytics.jsonl, so tests and people can read afterwards exactly what went out.
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace eng {

using StringMap = std::map<std::string, std::string>;

class AnalyticsFile {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    // <persistent data folder>/analytics.jsonl
    static std::string Path();
    // Appends `line` as one compact JSON line. Text that is not valid UTF-8 is written with
    // replacement characters rather than dropping the event.
    static void Append(const nlohmann::ordered_json& line);
    // The JSON object of a string map, members in key order.
    static nlohmann::ordered_json Values(const StringMap& values);
};

}  // namespace eng
