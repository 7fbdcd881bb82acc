#pragma once
// Reads a level description (the format is in README.md beside this file). Syntax faults are
// gathered over the whole file and thrown together as a LevelError; whether the network they
// describe holds together is LevelChecker's business.
#include <string>

#include "tools/levelgen/LevelDescription.h"

namespace levelgen {

class LevelParser {
public:
    // `file` names the text in messages.
    static LevelDescription Parse(const std::string& text, const std::string& file);
    static LevelDescription ParseFile(const std::string& path);
};

}  // namespace levelgen
