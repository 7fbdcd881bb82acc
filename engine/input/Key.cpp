/*
 * Converts between keys and their names through one table indexed by the enumerator's value.
 */
#include "engine/input/Key.h"

#include <array>

namespace eng {

namespace {
// Must follow the order of the enumerators. A missing entry would still compile, but leave a null
// pointer at the end.
constexpr std::array<const char*, kKeyCount> kNames = {
    "A",       "B",         "C",         "D",          "E",      "F",      "G",      "H",         "I",
    "J",       "K",         "L",         "M",          "N",      "O",      "P",      "Q",         "R",
    "S",       "T",         "U",         "V",          "W",      "X",      "Y",      "Z",         "Alpha0",
    "Alpha1",  "Alpha2",    "Alpha3",    "Alpha4",     "Alpha5", "Alpha6", "Alpha7", "Alpha8",    "Alpha9",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow", "Space",  "Escape", "Return", "Backspace", "Tab"};
}  // namespace

const char* KeyName(Key key) {
    // Count and values outside the enum give "None", which KeyFromName doesn't accept back.
    const int i = static_cast<int>(key);
    return i >= 0 && i < kKeyCount ? kNames[i] : "None";
}

std::optional<Key> KeyFromName(const std::string& name) {
    for (int i = 0; i < kKeyCount; ++i)
        if (name == kNames[i]) return static_cast<Key>(i);
    return std::nullopt;
}

}  // namespace eng
