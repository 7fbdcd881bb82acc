#include "engine/base/Prefs.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/base/Application.h"
#include "engine/base/FileUtil.h"
#include "engine/base/FirstShown.h"
#include "engine/base/JsonField.h"
#include "engine/base/KeptAside.h"
#include "engine/base/Log.h"
#include "engine/base/Saturating.h"
#include "engine/base/WriteFailures.h"

namespace eng {

namespace fs = std::filesystem;

namespace {
// A few dozen markers and numbers; anything near this is not ours.
constexpr size_t kMaxPrefsBytes = size_t(1) << 20;

struct PrefsState {
    std::string path;
    nlohmann::json values = nlohmann::json::object();
    bool unsaved = false;  // the last write failed; memory holds what counts
    bool waiting = false;  // a write waits for the start to be shown
    int batches = 0;       // open Prefs::Batch scopes
    bool batched = false;  // changed while one was open, not yet written
};
PrefsState& State() {
    static PrefsState s;
    return s;
}

void EnsureOpen() {
    if (State().path.empty()) Prefs::Open(Application::PersistentDataPath());
}

void Save() {
    auto& s = State();
    if (s.batches > 0) {
        s.batched = true;
        return;
    }
    try {
        s.waiting = false;
        WriteFileAtomic(s.path, s.values.dump(2));
        s.unsaved = false;
        WriteFailures::Succeeded(s.path);
    } catch (const std::exception& e) {
        s.unsaved = true;
        WriteFailures::Failed(s.path, e.what(),
                              "the preferences stay in memory and are written again at the next change");
    }
}

// Numbers convert between kinds: for an int, 2.7 gives 2 and 1e99 gives 2147483647. A string "5"
// is not a number and gives the fallback, as do NaN and infinity for a float.
template <class T>
T Get(const std::string& key, T fallback) {
    EnsureOpen();
    auto& v = State().values;
    auto it = v.find(key);
    if (it == v.end()) return fallback;
    if constexpr (std::is_arithmetic_v<T>) {
        // A hand-edited 1e99 must not be cast into an int (undefined behaviour): limited instead.
        if (!it->is_number()) return fallback;
        const double d = it->get<double>();
        if constexpr (std::is_integral_v<T>)
            return SaturatingCast<T>(d, fallback);
        else
            return std::isfinite(d) ? T(std::clamp(d, double(std::numeric_limits<T>::lowest()),
                                                   double(std::numeric_limits<T>::max())))
                                    : fallback;
    } else {
        try {
            return it->get<T>();
        } catch (const nlohmann::json::exception&) {
            return fallback;
        }
    }
}

template <class T>
void Set(const std::string& key, T value) {
    EnsureOpen();
    auto& s = State();
    s.values[key] = value;
    if (!FirstShown::Awaited()) return Save();
    if (!s.waiting) FirstShown::WhenShown(&Prefs::Flush);
    s.waiting = true;
}
}  // namespace

Prefs::Batch::Batch() {
    ++State().batches;
}

// Only State() could throw here, while it first makes the preferences' state, which the batch's
// constructor has already done.
Prefs::Batch::~Batch() {  // NOLINT(bugprone-exception-escape)
    auto& s = State();
    if (--s.batches > 0 || !s.batched) return;
    s.batched = false;
    // Save handles a failed write itself; should anything else get out of it (memory), the
    // values are kept as not written, to be written with the next change or when the engine
    // closes, rather than leave a destructor by an exception.
    try {
        Save();
    } catch (...) {
        s.unsaved = true;
    }
}

void Prefs::Flush() {
    if (!State().path.empty() && (State().unsaved || State().waiting)) Save();
}

void Prefs::Open(const std::string& dataDir) {
    auto& s = State();
    s.unsaved = false;
    s.waiting = false;
    s.path = (fs::path(dataDir) / "prefs.json").string();
    s.values = nlohmann::json::object();
    RemoveStaleTempFiles(dataDir);
    std::error_code ec;
    if (!fs::exists(s.path, ec)) return;
    try {
        auto j = ParseJson(ReadFile(s.path, kMaxPrefsBytes), "prefs file '" + s.path + "'");
        if (!j.is_object()) throw std::runtime_error("not a JSON object");
        s.values = std::move(j);
    } catch (const std::exception& e) {
        std::string aside;
        try {
            aside = fs::path(KeptAside::Keep(s.path)).filename().string();
        } catch (const std::exception& renameFailure) {
            aside = std::string("nowhere: ") + renameFailure.what();
        }
        Log::Error("prefs file '" + s.path + "' is damaged (" + e.what() + "); kept aside as '" + aside +
                   "', starting empty");
    }
}

std::string Prefs::GetString(const std::string& key, const std::string& fallback) {
    return Get(key, fallback);
}
int Prefs::GetInt(const std::string& key, int fallback) {
    return Get(key, fallback);
}
float Prefs::GetFloat(const std::string& key, float fallback) {
    return Get(key, fallback);
}
void Prefs::SetString(const std::string& key, const std::string& value) {
    Set(key, value);
}
void Prefs::SetInt(const std::string& key, int value) {
    Set(key, value);
}
void Prefs::SetFloat(const std::string& key, float value) {
    Set(key, value);
}

// True also for a value whose kind makes the getters return their fallback.
bool Prefs::HasKey(const std::string& key) {
    EnsureOpen();
    return State().values.contains(key);
}

void Prefs::DeleteKey(const std::string& key) {
    EnsureOpen();
    // An absent key causes no write.
    if (State().values.erase(key)) Save();
}

}  // namespace eng
