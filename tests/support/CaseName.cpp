#include "tests/support/CaseName.h"

#include <cctype>

namespace test {

std::string CaseName(std::string_view phrase) {
    std::string name;
    bool wordStarts = true;
    for (const char c : phrase) {
        const auto u = static_cast<unsigned char>(c);
        if (!std::isalnum(u)) {
            wordStarts = true;
            continue;
        }
        name += wordStarts ? static_cast<char>(std::toupper(u)) : c;
        wordStarts = false;
    }
    return name;
}

}  // namespace test
