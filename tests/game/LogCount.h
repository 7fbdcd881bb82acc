#pragma once
// How many log lines so far contain `fragment`: for checks that something was reported once,
// or not again.
#include <string>

#include "engine/base/Log.h"

namespace test {

inline int LogCount(const std::string& fragment) {
    int n = 0;
    for (const auto& line : eng::Log::Lines()) n += line.text.find(fragment) != std::string::npos;
    return n;
}

}  // namespace test
