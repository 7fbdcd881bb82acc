/*
 * Gives each linked car its role, by which the chain picks who collects and who ends the win.
 */
#pragma once
#include <cstdint>

namespace Tovric {

enum class TrainNodeType : int32_t { Head = 0, Body = 1, Tail = 2 };

}  // namespace Tovric
