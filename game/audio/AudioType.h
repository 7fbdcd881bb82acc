#pragma once
// The kinds of sound effect; each maps to one clip in the AudioClipDictionary.
#include <cstdint>

namespace Tovric {

enum class AudioType : int32_t {
    ButtonClick = 0,
    ColloectTree = 1,
    CollectGold = 2,
    TrainStopAtPos = 3,
    CollectTreeFinish = 4,
    CollectGoldFinish = 5,
    GoldStageStart = 6,  // no code plays it yet
    LevelFinish = 7,
    TrainGrow = 8,
};

}  // namespace Tovric
