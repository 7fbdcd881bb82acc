#pragma once
// What is wrong with a level description: one line per fault, each starting with the place
// ("file:line: ") it was found at.
#include <stdexcept>
#include <string>
#include <vector>

namespace levelgen {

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
