/*
 * Turns a sound kind into text through a switch over the enumerators, with a numbered fallback for
 * other values.
 */
#include "game/audio/AudioType.h"

namespace Tovric {

std::string AudioTypeName(AudioType type) {
    switch (type) {
        case AudioType::ButtonClick:
            return "ButtonClick";
        case AudioType::ColloectTree:
            // Spelled just as the enumerator is, so a name seen in a log can be searched for in
            // the code.
            return "ColloectTree";
        case AudioType::CollectGold:
            return "CollectGold";
        case AudioType::TrainStopAtPos:
            return "TrainStopAtPos";
        case AudioType::CollectTreeFinish:
            return "CollectTreeFinish";
        case AudioType::CollectGoldFinish:
            return "CollectGoldFinish";
        case AudioType::GoldStageStart:
            return "GoldStageStart";
        case AudioType::LevelFinish:
            return "LevelFinish";
        case AudioType::TrainGrow:
            return "TrainGrow";
        case AudioType::Crash:
            return "Crash";
        case AudioType::Fail:
            return "Fail";
        case AudioType::Unlock:
            return "Unlock";
    }
    // Reached only by a number outside the enumerators, which the int32_t base allows: 12 gives
    // "AudioType(12)".
    return "AudioType(" + std::to_string(static_cast<int32_t>(type)) + ")";
}

}  // namespace Tovric
