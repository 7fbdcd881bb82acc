#pragma once
// The kind of the level being played; the values are stored in the battle save group.
#include <cstdint>

namespace Tovric {

enum class BattleStageType : int32_t {
    NotInitYet = 0,
    Stage = 1,
    Gold = 2,
    Diamond = 3,  // declared for the stage table's column; nothing produces it
};

}  // namespace Tovric
