#include "engine/base/Settings.h"

#include <stdexcept>

#include "engine/base/FileUtil.h"

namespace eng {

namespace {
nlohmann::json& Values() {
    static nlohmann::json v = nlohmann::json::object();
    return v;
}

nlohmann::json ReadObject(const std::string& path) {
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(ReadFile(path));
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error("settings file '" + path + "' is not valid JSON: " + e.what());
    }
    if (!j.is_object()) throw std::runtime_error("settings file '" + path + "' must hold a JSON object");
    return j;
}

template <class T>
T Get(const std::string& key, T fallback) {
    auto& v = Values();
    auto it = v.find(key);
    if (it == v.end() || it->is_null()) return fallback;
    try {
        return it->get<T>();
    } catch (const nlohmann::json::exception&) {
        throw std::runtime_error("setting '" + key + "' has the wrong type: " + it->dump());
    }
}
}  // namespace

void Settings::Load(const std::string& shippedPath, const std::string& overridePath) {
    nlohmann::json merged = ReadObject(shippedPath);
    if (!overridePath.empty()) {
        const nlohmann::json overrides = ReadObject(overridePath);
        for (auto it = overrides.begin(); it != overrides.end(); ++it) merged[it.key()] = it.value();
    }
    Values() = std::move(merged);
}

void Settings::Reset() {
    Values() = nlohmann::json::object();
}

std::string Settings::GetString(const std::string& key, const std::string& fallback) {
    return Get<std::string>(key, fallback);
}
int Settings::GetInt(const std::string& key, int fallback) {
    return Get<int>(key, fallback);
}
float Settings::GetFloat(const std::string& key, float fallback) {
    return Get<float>(key, fallback);
}
bool Settings::GetBool(const std::string& key, bool fallback) {
    return Get<bool>(key, fallback);
}
bool Settings::Has(const std::string& key) {
    return Values().contains(key);
}
void Settings::Set(const std::string& key, nlohmann::json value) {
    Values()[key] = std::move(value);
}

}  // namespace eng
