#include "engine/base/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <filesystem>
#include <mutex>

namespace eng {

namespace {

// Keeps the plain text of recent lines for tests; bounded so long runs do not grow forever.
class CaptureSink : public spdlog::sinks::base_sink<std::mutex> {
public:
    std::vector<LogLine> Snapshot() {
        std::lock_guard lock(mutex_);
        return mLines;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        mLines.clear();
    }

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        LogLevel level = msg.level >= spdlog::level::err    ? LogLevel::Error
                         : msg.level == spdlog::level::warn ? LogLevel::Warning
                                                            : LogLevel::Info;
        if (mLines.size() >= kMaxLines) mLines.erase(mLines.begin(), mLines.begin() + kMaxLines / 2);
        mLines.push_back({level, std::string(msg.payload.data(), msg.payload.size())});
    }
    void flush_() override {}

private:
    static constexpr size_t kMaxLines = 200000;
    std::vector<LogLine> mLines;
};

struct LogState {
    std::shared_ptr<CaptureSink> capture = std::make_shared<CaptureSink>();
    std::shared_ptr<spdlog::logger> logger;
    LogState() { Reset({}); }
    void Reset(std::vector<spdlog::sink_ptr> extra) {
        extra.push_back(capture);
        logger = std::make_shared<spdlog::logger>("quorbel", extra.begin(), extra.end());
        logger->set_level(spdlog::level::info);
        logger->flush_on(spdlog::level::info);
    }
};

LogState& State() {
    static LogState s;
    return s;
}

}  // namespace

void Log::Init(const std::string& dataDir, Echo echo) {
    std::vector<spdlog::sink_ptr> sinks;
    if (!dataDir.empty()) {
        std::filesystem::create_directories(dataDir);
        // Rotated, so that a long life of play (or a log line repeated every frame) cannot fill
        // the disk: quorbel.log, then quorbel.1.log ... quorbel.3.log, each up to 4 MiB.
        auto file = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(
            (std::filesystem::path(dataDir) / "quorbel.log").string(), kMaxLogFileBytes, kKeptLogFiles);
        file->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
        sinks.push_back(file);
    }
    if (echo != Echo::None) {
        auto out = std::make_shared<spdlog::sinks::stdout_sink_mt>();
        out->set_pattern("[%l] %v");
        out->set_level(echo == Echo::All ? spdlog::level::trace : spdlog::level::warn);
        sinks.push_back(out);
    }
    State().Reset(std::move(sinks));
}

void Log::Shutdown() {
    State().Reset({});
}

void Log::Info(const std::string& text) {
    State().logger->info(text);
}
void Log::Warning(const std::string& text) {
    State().logger->warn(text);
}
void Log::Error(const std::string& text) {
    State().logger->error(text);
}

std::vector<LogLine> Log::Lines() {
    return State().capture->Snapshot();
}

bool Log::Contains(const std::string& fragment) {
    for (const auto& l : Lines())
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

void Log::Clear() {
    State().capture->Clear();
}

}  // namespace eng
