#pragma once
// The engine's log. Every line goes to <data>/quorbel.log once the data folder is known, to
// standard output in headless runs, and into a buffer that tests can read.
#include <cstddef>
#include <string>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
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

    // Lines written since the last Clear (kept in memory, newest last).
    static std::vector<LogLine> Lines();
    static bool Contains(const std::string& fragment);
    static void Clear();
};

}  // namespace eng
