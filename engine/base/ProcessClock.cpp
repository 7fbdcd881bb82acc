#include "engine/base/ProcessClock.h"

#include <time.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace eng {

namespace {
// The 22nd field of /proc/self/stat: start time in clock ticks after boot. The second field
// (the command name, in parentheses) may hold spaces, so fields are counted after its ')'.
std::optional<double> StartAfterBoot() {
    std::ifstream in("/proc/self/stat");
    std::string line;
    if (!std::getline(in, line)) return std::nullopt;
    const auto close = line.rfind(')');
    if (close == std::string::npos) return std::nullopt;
    std::istringstream fields(line.substr(close + 1));
    std::string field;
    for (int i = 3; i <= 22; ++i)
        if (!(fields >> field)) return std::nullopt;
    const long ticks = sysconf(_SC_CLK_TCK);
    if (ticks <= 0) return std::nullopt;
    try {
        return std::stod(field) / static_cast<double>(ticks);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

double BootSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}
}  // namespace

double ProcessClock::SecondsSinceStart() {
    static const std::optional<double> start = StartAfterBoot();
    if (start) return BootSeconds() - *start;
    static const auto firstCall = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - firstCall).count();
}

}  // namespace eng
