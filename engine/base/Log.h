#pragma once
// The engine's log. Every line goes to <data>/quorbel.log once the data folder is known, to
// standard output in headless runs, and into a buffer that tests can read.
//
// Each line belongs to a subsystem's category, shown in the file and on standard output as
// "[info] [render] ..." (the text itself stays as written). Debug lines are dropped unless their
// category's debug output is on: the setting "log_debug" names the categories ("render,scene")
// or "all".
#include <cstddef>
#include <string>
#include <vector>

namespace eng {

enum class LogLevel { Debug, Info, Warning, Error };

enum class LogCategory {
    General,  // lines written without a category, the game's own among them
    Core,
    Scene,
    Input,
    Physics,
    Anim,
    Tween,
    Audio,
    Ui,
    Render,
    Services,
    Bundles,
    Host,
    Game,
    Autoplay,
    Haptics,
};
inline constexpr int kLogCategoryCount = static_cast<int>(LogCategory::Haptics) + 1;

struct LogLine {
    LogLevel level;
    std::string text;
    LogCategory category = LogCategory::General;
};

class Log {
public:
    static constexpr size_t kMaxLogFileBytes = size_t(4) << 20;
    static constexpr size_t kKeptLogFiles = 3;  // older files beside the current one

    // Which lines are echoed to stdout as well (the file always holds every line).
    enum class Echo { None, Warnings, All };
    // Opens the log file in `dataDir` (appending) and chooses what echoes to stdout.
    static void Init(const std::string& dataDir, Echo echo);
    static void Shutdown();

    static void Info(const std::string& text);
    static void Warning(const std::string& text);
    static void Error(const std::string& text);

    static void Debug(LogCategory category, const std::string& text);
    static void Info(LogCategory category, const std::string& text);
    static void Warning(LogCategory category, const std::string& text);
    static void Error(LogCategory category, const std::string& text);

    // Debug output per category; all off at start.
    static void SetDebug(LogCategory category, bool on);
    static bool DebugEnabled(LogCategory category);
    // "all", or category names separated by commas ("render, scene"); turns those on and every
    // other off. Throws std::invalid_argument naming an unknown category.
    static void SetDebugCategories(const std::string& names);
    // "render", "scene", ...; "general" for lines without a category.
    static const char* CategoryName(LogCategory category);

    // Lines written since the last Clear (kept in memory, newest last), while kept.
    static std::vector<LogLine> Lines();
    // Whether Lines keeps what is written: on at first, for tests. The game itself reads none of
    // it, and a long run writes tens of thousands of lines, so its runner turns it off.
    static void KeepLines(bool keep);
    static bool Contains(const std::string& fragment);
    static void Clear();
};

}  // namespace eng
