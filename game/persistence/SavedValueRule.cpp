/*
 * Turns the text of one saved value into the number its rule allows, or throws with the reason it
 * cannot. Name and list kinds are matched against `names` and yield 0. Numeric kinds are parsed
 * first and then held to min..max, both ends allowed.
 */
#include "game/persistence/SavedValueRule.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "game/persistence/NumberText.h"

namespace Tovric {

namespace {

void Known(const std::vector<std::string>& names, const std::string& name) {
    if (std::find(names.begin(), names.end(), name) == names.end())
        throw std::invalid_argument("names '" + name + "', which the game does not have");
}

void KnownList(const std::vector<std::string>& names, const std::string& list) {
    std::set<std::string> seen;
    // Each turn takes one part: "a,b" gives "a" (start 0, comma at 1), then "b" (start 2, no
    // comma). An empty list or a trailing comma gives an empty part, which is refused unless
    // `names` holds it.
    for (size_t start = 0;;) {
        const size_t comma = list.find(',', start);
        const std::string part = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        Known(names, part);
        if (!seen.insert(part).second) throw std::invalid_argument("names '" + part + "' twice");
        if (comma == std::string::npos) return;
        start = comma + 1;
    }
}

}  // namespace

int32_t SavedValueRule::Read(const std::string& text) const {
    int32_t n = 0;
    switch (kind) {
        case Kind::Text:
            return 0;
        case Kind::OneOf:
            Known(names, text);
            return 0;
        case Kind::ListOf:
            KnownList(names, text);
            return 0;
        case Kind::CountsOf:
        case Kind::Integer:
            n = NumberText::ParseInt32(text);
            break;
        case Kind::Number:
            // The range is checked on the rounded-up number: under 0 to 1, "0.2" becomes 1 and
            // passes, while "1.2" becomes 2 and is refused.
            n = NumberText::Ceiling(NumberText::ParseDecimal(text));
            break;
    }
    if (n < min || n > max)
        throw std::out_of_range("is " + text + ", outside " + std::to_string(min) + " to " + std::to_string(max));
    return n;
}

int32_t SavedValueRule::ReadCount(const std::string& name, const std::string& text) const {
    Known(names, name);
    return Read(text);
}

}  // namespace Tovric
