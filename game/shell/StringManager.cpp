/*
 * Builds time stamps and random strings, and joins the two into account ids: 14 date digits and 16
 * random characters, 30 in all.
 */
#include "game/shell/StringManager.h"

#include <cstdio>

#include "engine/base/LocalTime.h"
#include "engine/core/Random.h"

namespace Tovric {

namespace {
constexpr const char kAlphabet[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
// The subtraction leaves out the terminating null, so it cannot be drawn: 10 digits and twice 26
// letters make 62.
constexpr int kAlphabetSize = sizeof(kAlphabet) - 1;
static_assert(kAlphabetSize == 62);
}  // namespace

std::string StringManager::GetDateString() {
    return GetDateString(eng::LocalNow());
}

std::string StringManager::GetDateString(const std::tm& t) {
    char buf[32];
    // std::tm counts years from 1900 and months from 0, so 124 and 0 print as 202401. Zero padding
    // keeps the fields at fixed places.
    std::snprintf(buf, sizeof buf, "%04d%02d%02d%02d%02d%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
                  t.tm_min, t.tm_sec);
    return buf;
}

std::string StringManager::GetRndomString(int length) {
    std::string out;
    // A length of zero or less gives an empty string.
    for (int i = 0; i < length; ++i) out += kAlphabet[eng::Random::Range(0, kAlphabetSize)];
    return out;
}

std::string StringManager::GetAccountID() {
    return GetDateString() + GetRndomString(16);
}

}  // namespace Tovric
