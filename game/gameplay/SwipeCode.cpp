/*
 * Turns a swipe code into readable text, using the code itself as the index, so the name table
 * must keep the order of the constants.
 */
#include "game/gameplay/SwipeCode.h"

namespace Tovric {

std::string SwipeCode::Name(int code) {
    static const char* const kNames[] = {"None",    "Left",     "Right",     "Up",    "Down", "UpLeft",
                                         "UpRight", "DownLeft", "DownRight", "Other", "All"};
    if (code < 0 || code > All) return std::to_string(code);
    return kNames[code];
}

}  // namespace Tovric
