#pragma once
// The record of one level's run that the result panel shows: the running score and the score
// settled when the run last ended.
#include <cstdint>

namespace Tovric {

enum class BattleResultType : int32_t { Win = 0, Fail = 1 };

struct BattleResult {
    BattleResultType resultType = BattleResultType::Win;  // kept for the record; nothing reads it
    int score = 0;                                        // since the run started or was last settled
    int ResultScore = 0;                                  // the running score as it stood at the last result
    bool winAnimationFinish = false;
    bool failAnimationFinish = false;

    int GetTotalScore() const { return score + ResultScore; }
    // A continue keeps the points of the crashed run here; a second result replaces them.
    void InSettlement() {
        ResultScore = score;
        score = 0;
    }
};

}  // namespace Tovric
