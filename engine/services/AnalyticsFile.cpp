#include "engine/services/AnalyticsFile.h"

#include <filesystem>
#include <fstream>
#include <mutex>
#include <stdexcept>

#include "engine/base/Application.h"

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
    std::ofstream out(path, std::ios::binary | std::ios::app);
    if (!out) throw std::runtime_error("cannot open the analytics file '" + path + "' for appending");
    out << text;
    out.flush();
    if (!out) throw std::runtime_error("cannot write to the analytics file '" + path + "'");
}

nlohmann::ordered_json AnalyticsFile::Values(const StringMap& values) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, value] : values) object[key] = value;
    return object;
}

}  // namespace eng
