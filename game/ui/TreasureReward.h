#pragma once
// What a treasure box gives, and whether a box has been opened during this visit.
#include <cstdint>

namespace Tovric {

enum class TreasureRewardType : int32_t { Gold = 0, Train = 1 };

enum class TreasureBoxUIStattus : int32_t { Closed = 0, Open = 1 };

}  // namespace Tovric
