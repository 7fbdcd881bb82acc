#pragma once
// Settings read from assets/settings.json; a --settings file replaces the keys it names.
// Every key, id, host and endpoint the game uses is a setting.
#include <nlohmann/json.hpp>
#include <string>

namespace eng {

class Settings {
public:
    // Throws JsonFileError naming the file when it is missing or not a JSON object. A value of
    // the wrong kind is found when read: the getters throw naming the file and the key.
    static void Load(const std::string& shippedPath, const std::string& overridePath = "");
    static void Reset();

    static std::string GetString(const std::string& key, const std::string& fallback);
    static int GetInt(const std::string& key, int fallback);
    static float GetFloat(const std::string& key, float fallback);
    static bool GetBool(const std::string& key, bool fallback);
    static bool Has(const std::string& key);
    // For tests and tools: sets one key for this run.
    static void Set(const std::string& key, nlohmann::json value);
    // Changes whenever a value may have changed, so that what is worked out from settings can be
    // kept until then.
    static unsigned long Revision();
};

}  // namespace eng
