/*
 * Passes each log line to the spdlog logger of its category, and all those loggers write to one
 * shared set of sinks: a memory buffer, plus a rotating file and standard output when Init adds
 * them. The state is built on first use with the buffer alone, so lines written before Init are
 * already captured. Init and Shutdown change the sinks by rebuilding every logger, while the
 * buffer and the debug switches live outside the loggers and carry over.
 */
#include "engine/base/Log.h"

#include "engine/base/FileUtil.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <array>
#include <filesystem>
#include <mutex>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string_view>

namespace eng {

namespace {

// Matches the exact lower-case spelling from CategoryName. It serves both the names a user lists
// and the way back from a logger's name to its category.
std::optional<LogCategory> CategoryNamed(std::string_view name) {
    for (int i = 0; i < kLogCategoryCount; ++i) {
        const auto c = static_cast<LogCategory>(i);
        if (name == Log::CategoryName(c)) return c;
    }
    return std::nullopt;
}

// Keeps the plain text of recent lines for tests; bounded so long runs do not grow forever.
class CaptureSink : public spdlog::sinks::base_sink<std::mutex> {
public:
    // Returns a copy made under the base sink's mutex, which is also held while a line is being
    // added, so the caller can walk it while logging goes on.
    std::vector<LogLine> Snapshot() {
        std::lock_guard lock(mutex_);
        return mLines;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        mLines.clear();
    }
    void Keep(bool keep) {
        std::lock_guard lock(mutex_);
        mKeep = keep;
        // Swapping with an empty vector gives the memory back; clear() alone would keep the
        // capacity.
        if (!keep) std::vector<LogLine>().swap(mLines);
    }

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        // Critical lines count as Error, and trace lines as Debug.
        LogLevel level = msg.level >= spdlog::level::err    ? LogLevel::Error
                         : msg.level == spdlog::level::warn ? LogLevel::Warning
                         : msg.level == spdlog::level::info ? LogLevel::Info
                                                            : LogLevel::Debug;
        if (!mKeep) return;
        // At 200000 lines the oldest 100000 go in one step, so the costly shift of the remaining
        // lines happens once per 100000 lines rather than on every line once full.
        if (mLines.size() >= kMaxLines) mLines.erase(mLines.begin(), mLines.begin() + kMaxLines / 2);
        // The message carries no category of its own, only its logger's name, which Reset took
        // from CategoryName.
        const auto category = CategoryNamed(std::string_view(msg.logger_name.data(), msg.logger_name.size()));
        mLines.push_back(
            {level, std::string(msg.payload.data(), msg.payload.size()), category.value_or(LogCategory::General)});
    }
    void flush_() override {}

private:
    static constexpr size_t kMaxLines = 200000;
    std::vector<LogLine> mLines;
    bool mKeep = true;
};

// One spdlog logger per category, all writing to the same sinks; the logger's name is the
// category shown in each line.
struct LogState {
    // Created once and added again by every Reset, so captured lines outlive Init and Shutdown.
    std::shared_ptr<CaptureSink> capture = std::make_shared<CaptureSink>();
    std::array<std::shared_ptr<spdlog::logger>, kLogCategoryCount> loggers;
    std::array<bool, kLogCategoryCount> debug{};
    LogState() { Reset({}); }
    // Replaces every logger with one writing to `extra` plus the capture buffer. Sinks held only
    // by the old loggers are released with them, which closes a previous log file.
    void Reset(std::vector<spdlog::sink_ptr> extra) {
        extra.push_back(capture);
        for (int i = 0; i < kLogCategoryCount; ++i) {
            auto& l = loggers[static_cast<size_t>(i)];
            l = std::make_shared<spdlog::logger>(Log::CategoryName(static_cast<LogCategory>(i)), extra.begin(),
                                                 extra.end());
            // A new logger knows nothing of earlier SetDebug calls, so its level is restored from
            // the stored switch.
            l->set_level(debug[static_cast<size_t>(i)] ? spdlog::level::debug : spdlog::level::info);
            // Flushes after every line from debug up, so the last lines before a crash are not
            // left in the process's own buffer.
            l->flush_on(spdlog::level::debug);
        }
    }
    spdlog::logger& Of(LogCategory c) { return *loggers[static_cast<size_t>(c)]; }
};

LogState& State() {
    static LogState s;
    return s;
}

}  // namespace

void Log::Init(const std::string& dataDir, Echo echo) {
    std::vector<spdlog::sink_ptr> sinks;
    std::string fileProblem;
    if (!dataDir.empty()) {
        const std::string path = (std::filesystem::path(dataDir) / "quorbel.log").string();
        try {
            std::filesystem::create_directories(dataDir);
            // Never through a symbolic link (it may point anywhere outside the data folder)
            // and never into a FIFO, whose opening waits for a reader that never comes.
            if (!IsPlainFileOrAbsent(path)) throw std::runtime_error("not a regular file");
            // Rotated, so that a long life of play (or a log line repeated every frame) cannot
            // fill the disk: quorbel.log, then quorbel.1.log ... quorbel.3.log, each up to 4 MiB.
            auto file = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(path, kMaxLogFileBytes, kKeptLogFiles);
            file->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] [%n] %v");
            // The last step of the try block: if anything before it throws, no file sink is added.
            sinks.push_back(file);
        } catch (const std::exception& e) {
            // The log is never a reason not to play: without its file it goes to the console.
            fileProblem = "log file '" + path + "' cannot be used (" + e.what() + "); the log goes to the console only";
            // With neither file nor echo the lines would reach only the memory buffer. A caller's
            // choice of Warnings is left as it is.
            if (echo == Echo::None) echo = Echo::All;
        }
    }
    if (echo != Echo::None) {
        auto out = std::make_shared<spdlog::sinks::stdout_sink_mt>();
        out->set_pattern("[%l] [%n] %v");
        // This limit belongs to the console sink alone; the file still receives the info lines
        // that Echo::Warnings hides here.
        out->set_level(echo == Echo::All ? spdlog::level::trace : spdlog::level::warn);
        sinks.push_back(out);
    }
    State().Reset(std::move(sinks));
    // Held until the new sinks are in place, since a warning written earlier would go to the old
    // ones and miss the console.
    if (!fileProblem.empty()) Warning(fileProblem);
}

void Log::Shutdown() {
    // Leaves the capture buffer as the only sink, so later log calls still work and Lines still
    // returns what was written.
    State().Reset({});
}

void Log::Info(const std::string& text) {
    Info(LogCategory::General, text);
}
void Log::Warning(const std::string& text) {
    Warning(LogCategory::General, text);
}
void Log::Error(const std::string& text) {
    Error(LogCategory::General, text);
}

void Log::Debug(LogCategory category, const std::string& text) {
    // Checked first so a debug line costs nothing but this test while its category is off.
    if (DebugEnabled(category)) State().Of(category).debug(text);
}
void Log::Info(LogCategory category, const std::string& text) {
    State().Of(category).info(text);
}
void Log::Warning(LogCategory category, const std::string& text) {
    State().Of(category).warn(text);
}
void Log::Error(LogCategory category, const std::string& text) {
    State().Of(category).error(text);
}

const char* Log::CategoryName(LogCategory category) {
    // Indexed by the enum's value, so the order must follow LogCategory. A category added without
    // a name here would leave a null pointer at the end.
    static constexpr const char* kNames[kLogCategoryCount] = {
        "general", "core",   "scene",    "input",   "physics", "anim", "tween",    "audio",
        "ui",      "render", "services", "bundles", "host",    "game", "autoplay", "haptics"};
    return kNames[static_cast<size_t>(category)];
}

void Log::SetDebug(LogCategory category, bool on) {
    auto& s = State();
    // The switch answers DebugEnabled and survives a rebuild, while the level is what the logger
    // itself checks; the two must change together.
    s.debug[static_cast<size_t>(category)] = on;
    s.Of(category).set_level(on ? spdlog::level::debug : spdlog::level::info);
}

bool Log::DebugEnabled(LogCategory category) {
    return State().debug[static_cast<size_t>(category)];
}

void Log::SetDebugCategories(const std::string& names) {
    // Choices are gathered here and applied only after the whole list has been read, so an unknown
    // name throws with the current switches untouched.
    std::array<bool, kLogCategoryCount> on{};
    std::stringstream list(names);
    for (std::string name; std::getline(list, name, ',');) {
        // Trims blanks at both ends, so "render, scene" gives "render" and "scene". A name of
        // blanks alone becomes empty and is skipped.
        name.erase(0, name.find_first_not_of(" \t"));
        name.erase(name.find_last_not_of(" \t") + 1);
        if (name.empty()) continue;
        if (name == "all") {
            on.fill(true);
            // Reading goes on after "all", so a misspelt name behind it is still reported.
            continue;
        }
        const auto category = CategoryNamed(name);
        if (!category) throw std::invalid_argument("log category '" + name + "' does not exist");
        on[static_cast<size_t>(*category)] = true;
    }
    for (int i = 0; i < kLogCategoryCount; ++i) SetDebug(static_cast<LogCategory>(i), on[static_cast<size_t>(i)]);
}

std::vector<LogLine> Log::Lines() {
    return State().capture->Snapshot();
}

bool Log::Contains(const std::string& fragment) {
    // Searches a copy of the whole buffer, and finds nothing written while KeepLines was off.
    for (const auto& l : Lines())
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

void Log::Clear() {
    State().capture->Clear();
}

void Log::KeepLines(bool keep) {
    State().capture->Keep(keep);
}

}  // namespace eng
