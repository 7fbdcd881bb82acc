#pragma once
// The wall clock in the player's time zone, for stamps and dates in file names, saves and
// analytics.
#include <ctime>
#include <string>

namespace eng {

std::tm LocalNow();
// LocalNow written with strftime's `format` ("%Y%m%d" gives 20261224).
std::string FormatLocalNow(const char* format);

}  // namespace eng
