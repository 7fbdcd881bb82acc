#pragma once
// The swipe direction codes the swipe detector and the turn operations share. Only the four
// straight directions ever turn the train.
#include <string>

namespace Tovric {

struct SwipeCode {
    static constexpr int None = 0;
    static constexpr int Left = 1;
    static constexpr int Right = 2;
    static constexpr int Up = 3;
    static constexpr int Down = 4;
    static constexpr int UpLeft = 5;
    static constexpr int UpRight = 6;
    static constexpr int DownLeft = 7;
    static constexpr int DownRight = 8;
    static constexpr int Other = 9;
    static constexpr int All = 10;

    // "Left", "UpRight", ...; the decimal code for a value outside 0..10.
    static std::string Name(int code);
};

}  // namespace Tovric
