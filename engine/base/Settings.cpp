/*
 * Keeps the merged settings of a shipped file and an optional override file, with the source of
 * each key for error messages. Getters look a key up and let JsonField check its kind. Load, Set
 * and Reset each raise the revision, so a caller can compare numbers to notice a change.
 */
#include "engine/base/Settings.h"

#include <map>

#include "engine/base/JsonField.h"

namespace eng {

namespace {
nlohmann::json& Values() {
    static nlohmann::json v = nlohmann::json::object();
    return v;
}

unsigned long& RevisionRef() {
    static unsigned long revision = 0;
    return revision;
}

// Which file each key came from, so that a value of the wrong kind names the file to fix.
std::map<std::string, std::string>& Sources() {
    static std::map<std::string, std::string> s;
    return s;
}

nlohmann::json ReadObject(const std::string& path) {
    nlohmann::json j = ReadJsonFile(path, "settings file '" + path + "'");
    if (!j.is_object()) JsonField(j, "settings file '" + path + "'").Fail("must hold a JSON object");
    return j;
}

// A missing or null value gives the fallback, while one of another kind fails, naming its source
// and key. A null override therefore hides the shipped value: shipped 3, override null and
// fallback 7 give 7.
template <class T, class Read>
T Get(const std::string& key, T fallback, Read read) {
    auto& v = Values();
    auto it = v.find(key);
    if (it == v.end() || it->is_null()) return fallback;
    return read(JsonField(*it, Sources()[key], key));
}
}  // namespace

// Both files are read before the shared state is touched, so a failure keeps the old settings. The
// merge goes by top-level key: an object in the override replaces the shipped one whole.
void Settings::Load(const std::string& shippedPath, const std::string& overridePath) {
    nlohmann::json merged = ReadObject(shippedPath);
    std::map<std::string, std::string> sources;
    for (auto it = merged.begin(); it != merged.end(); ++it) sources[it.key()] = "settings file '" + shippedPath + "'";
    if (!overridePath.empty()) {
        const nlohmann::json overrides = ReadObject(overridePath);
        for (auto it = overrides.begin(); it != overrides.end(); ++it) {
            merged[it.key()] = it.value();
            sources[it.key()] = "settings file '" + overridePath + "'";
        }
    }
    Values() = std::move(merged);
    Sources() = std::move(sources);
    ++RevisionRef();
}

void Settings::Reset() {
    Values() = nlohmann::json::object();
    Sources().clear();
    ++RevisionRef();
}

std::string Settings::GetString(const std::string& key, const std::string& fallback) {
    return Get(key, fallback, [](const JsonField& f) { return f.String(); });
}
int Settings::GetInt(const std::string& key, int fallback) {
    return Get(key, fallback, [](const JsonField& f) { return f.Int(); });
}
float Settings::GetFloat(const std::string& key, float fallback) {
    return Get(key, fallback, [](const JsonField& f) { return f.Float(); });
}
bool Settings::GetBool(const std::string& key, bool fallback) {
    return Get(key, fallback, [](const JsonField& f) { return f.Bool(); });
}
// True for a null value too, although the getters treat it as absent.
bool Settings::Has(const std::string& key) {
    return Values().contains(key);
}
// Changes memory only; the next Load or Reset drops it.
void Settings::Set(const std::string& key, nlohmann::json value) {
    Values()[key] = std::move(value);
    Sources()[key] = "settings set for this run";
    ++RevisionRef();
}
unsigned long Settings::Revision() {
    return RevisionRef();
}

}  // namespace eng
