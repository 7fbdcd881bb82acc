#pragma once
// What is wrong with a level description: one line per fault, each starting with the place
// ("file:line: ") it was found at.
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace levelgen {

// A distance or coordinate as a message shows it: at most two decimals, no trailing zeros.
inline std::string Decimal(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    std::string s = text;
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

class LevelError : public std::runtime_error {
public:
    explicit LevelError(std::vector<std::string> problems)
        : std::runtime_error(Join(problems)), mProblems(std::move(problems)) {}
    const std::vector<std::string>& Problems() const { return mProblems; }

private:
    static std::string Join(const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& l : lines) text += (text.empty() ? "" : "\n") + l;
        return text;
    }
    std::vector<std::string> mProblems;
};

}  // namespace levelgen
