#pragma once
// Key-value preferences kept as prefs.json in the data folder; each change is written at once
// (atomically), so nothing set is lost when the game is killed. A write that fails keeps the
// values in memory; the next change, or Flush at the end of the run, writes them again.
// Changes made while a window waits to show its start (FirstShown::Awaited: the game's own
// markers and counters, nothing the player can have set yet) are written together once it is
// shown, or by Flush.
#include <string>

namespace eng {

class Prefs {
public:
    // Loads <dataDir>/prefs.json; a damaged file is logged, set aside as prefs.json.bad and
    // replaced by empty preferences.
    static void Open(const std::string& dataDir);
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    static int GetInt(const std::string& key, int fallback = 0);
    static float GetFloat(const std::string& key, float fallback = 0);
    static void SetString(const std::string& key, const std::string& value);
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    // Writes the preferences if the last write failed or a write waits; the engine calls it
    // when it closes.
    static void Flush();

    // While one is open, changes are written once, when the last one closes, instead of one
    // write (and two flushes to the disk) each: for values that change together, such as a
    // marker and the time it marks. A failed write is handled as any other.
    class Batch {
    public:
        Batch();
        ~Batch();  // NOLINT(bugprone-exception-escape): see Prefs.cpp
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };
};

}  // namespace eng
