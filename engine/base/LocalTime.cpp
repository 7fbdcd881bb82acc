/*
 * Reads the clock as local calendar fields and formats them with strftime.
 */
#include "engine/base/LocalTime.h"

namespace eng {

std::tm LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

std::string FormatLocalNow(const char* format) {
    const std::tm local = LocalNow();
    char text[64];
    // A result longer than 63 characters comes back as an empty string.
    const size_t n = std::strftime(text, sizeof text, format, &local);
    return std::string(text, n);
}

}  // namespace eng
