#pragma once
// What one saved value must hold for its readers to use it. Start-up checks every loaded group
// against these rules and the readers parse through the same rule, so a value that passed the
// check is one every reader can use: a stage number of "abc", "-5" or 1e999, a stage kind of
// 0 or "+3", a key count of -5 or a sound switch of 7 is damage, found once, at start.
#include <cstdint>
#include <optional>
#include <string>

namespace Tovric {

struct SavedValueRule {
    enum class Kind {
        Text,     // any text
        Integer,  // a decimal 32-bit integer, as the stage counters are parsed
        Number,   // a decimal number whose ceiling is a 32-bit integer, as IntData reads it
    };
    Kind kind = Kind::Text;
    int32_t min = INT32_MIN;
    int32_t max = INT32_MAX;
    // A required value missing from its file is damage; any other reads as its first-run value.
    bool required = false;

    static SavedValueRule Text(bool required = false) { return {Kind::Text, INT32_MIN, INT32_MAX, required}; }
    static SavedValueRule Integer(int32_t min, int32_t max, bool required) {
        return {Kind::Integer, min, max, required};
    }
    static SavedValueRule Number(int32_t min, int32_t max) { return {Kind::Number, min, max, false}; }

    // The number `text` holds under this rule; throws std::invalid_argument or std::out_of_range
    // saying what is wrong ("'abc' is not an integer", "is 9, outside 1 to 2"). Text rules hold
    // no number and read as 0.
    int32_t Read(const std::string& text) const;
};

}  // namespace Tovric
