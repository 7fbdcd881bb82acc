#pragma once
// What one saved value must hold for its readers to use it. Start-up checks every loaded group
// against these rules and the readers parse through the same rule, so a value that passed the
// check is one every reader can use: a stage number of "abc", "-5" or 1e999, a stage kind of
// 0 or "+3", a key count of -5, a sound switch of 7 or a train the game does not have is
// damage, found once, at start.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Tovric {

struct SavedValueRule {
    enum class Kind {
        Text,     // any text
        Integer,  // a decimal 32-bit integer, as the stage counters are parsed
        Number,   // a decimal number whose ceiling is a 32-bit integer, as IntData reads it
        OneOf,    // exactly one of `names`
        ListOf,   // one or more of `names`, comma-separated, none twice
        // A group of counts: each child is named by one of `names` and holds a decimal 32-bit
        // integer within min..max (its own text is not read).
        CountsOf,
    };
    Kind kind = Kind::Text;
    int32_t min = INT32_MIN;
    int32_t max = INT32_MAX;
    // A required value missing from its file is damage; any other reads as its first-run value.
    bool required = false;
    std::vector<std::string> names = {};  // what OneOf, ListOf and CountsOf allow

    static SavedValueRule Text(bool required = false) { return {Kind::Text, INT32_MIN, INT32_MAX, required}; }
    static SavedValueRule Integer(int32_t min, int32_t max, bool required) {
        return {Kind::Integer, min, max, required};
    }
    static SavedValueRule Number(int32_t min, int32_t max) { return {Kind::Number, min, max, false}; }
    static SavedValueRule OneOf(std::vector<std::string> names, bool required) {
        return {Kind::OneOf, INT32_MIN, INT32_MAX, required, std::move(names)};
    }
    static SavedValueRule ListOf(std::vector<std::string> names, bool required) {
        return {Kind::ListOf, INT32_MIN, INT32_MAX, required, std::move(names)};
    }
    static SavedValueRule CountsOf(std::vector<std::string> names, int32_t min, int32_t max) {
        return {Kind::CountsOf, min, max, false, std::move(names)};
    }

    // The number `text` holds under this rule; throws std::invalid_argument or std::out_of_range
    // saying what is wrong ("'abc' is not an integer", "is 9, outside 1 to 2", "names 'x',
    // which the game does not have"). Text, name and list rules hold no number and read as 0;
    // a count rule reads `text` as one count.
    int32_t Read(const std::string& text) const;
    // A count rule's count of `name`: throws as Read does, and for a name it does not allow.
    int32_t ReadCount(const std::string& name, const std::string& text) const;
};

}  // namespace Tovric
