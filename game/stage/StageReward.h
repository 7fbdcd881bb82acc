#pragma once
// What winning a level pays beside the next stage: a normal stage a key (up to the three that
// open the treasure chest, so every third win offers it), a gold stage a piece of a train.
#include "game/stage/BattleResult.h"
#include "game/stage/BattleStageType.h"

namespace Tovric {

class StageReward {
public:
    // Pays the reward of a won level of `kind` and saves it.
    static WinReward Grant(BattleStageType kind);
};

}  // namespace Tovric
