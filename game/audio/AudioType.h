#pragma once
// The kinds of sound effect; each maps to one clip in the AudioClipDictionary.
#include <cstdint>
#include <string>

namespace Tovric {

enum class AudioType : int32_t {
    ButtonClick = 0,
    ColloectTree = 1,
    CollectGold = 2,
    TrainStopAtPos = 3,
    CollectTreeFinish = 4,
    CollectGoldFinish = 5,
    GoldStageStart = 6,  // a gold stage's run starts
    LevelFinish = 7,
    TrainGrow = 8,
    Crash = 9,    // the head runs into its own wagons
    Fail = 10,    // the fail panel opens
    Unlock = 11,  // a train is unlocked or a chest box opens
};

// The member's name, as logs show it; "AudioType(<n>)" for a number that names none.
std::string AudioTypeName(AudioType type);

}  // namespace Tovric
