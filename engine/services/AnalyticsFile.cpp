#include "engine/services/AnalyticsFile.h"

#include <filesystem>
#include <mutex>

#include "engine/base/Application.h"
#include "engine/base/FileUtil.h"
#include "engine/base/WriteFailures.h"

namespace eng {

namespace {
std::mutex gMutex;
}

std::string AnalyticsFile::Path() {
    return (std::filesystem::path(Application::PersistentDataPath()) / kFileName).string();
}

void AnalyticsFile::Append(const nlohmann::ordered_json& line) {
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::lock_guard lock(gMutex);
    const std::string path = Path();
    // Analytics are best effort: a line that cannot be written is dropped, never a reason to
    // stop a level, a save or a panel.
    try {
        AppendFile(path, text);
        WriteFailures::Succeeded(path);
    } catch (const std::exception& e) {
        WriteFailures::Failed(path, e.what(), "analytics events are dropped until it can be written");
    }
}

nlohmann::ordered_json AnalyticsFile::Values(const StringMap& values) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, value] : values) object[key] = value;
    return object;
}

}  // namespace eng
