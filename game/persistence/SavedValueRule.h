#pragma once
// What a value of a save group must hold for its readers to use it. A group that decodes but
// breaks a rule (a stage number of "abc", "-5" or 1e999, a missing key, a train the game does
// not know) is as damaged as one that does not decode: start-up sets its file aside and starts
// that group afresh, instead of every later read failing.
#include <cstdint>
#include <string>
#include <vector>

#include "game/persistence/DataItem.h"

namespace Tovric {

struct SavedValueRule {
    enum class Kind {
        Present,  // any text; the key must be there
        Integer,  // a decimal 32-bit integer, as the stage counters are parsed; must be there
        // A decimal number whose ceiling is a 32-bit integer, as IntData reads it. May be
        // missing: IntData then reads 0, so an old file without it stays as it is.
        Number,
        OneOf,   // exactly one of `names`; must be there
        ListOf,  // one or more of `names`, comma-separated, none twice; must be there
        // A group of counts: each child is named by one of `names` and holds a decimal 32-bit
        // integer within min..max. May be missing (no counts yet).
        CountsOf,
    };
    std::string key;  // the child of the group, e.g. "mStageNo"
    Kind kind = Kind::Present;
    int32_t min = INT32_MIN;
    int32_t max = INT32_MAX;
    std::vector<std::string> names = {};  // what OneOf, ListOf and CountsOf allow

    static SavedValueRule OneOf(std::string key, std::vector<std::string> names);
    static SavedValueRule ListOf(std::string key, std::vector<std::string> names);
    static SavedValueRule CountsOf(std::string key, std::vector<std::string> names, int32_t min, int32_t max);

    // Throws SaveFileError naming the key and the value when `group` breaks any rule, or when
    // it is not the group `name` at all (another group's file copied over this one).
    static void Check(const std::string& name, const DataItem& group, const std::vector<SavedValueRule>& rules);
};

}  // namespace Tovric
