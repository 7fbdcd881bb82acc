#pragma once
// The record of one level's run that the result panel shows: the running score and the score
// settled when the run last ended.
#include <cstdint>
#include <string>

namespace Tovric {

enum class BattleResultType : int32_t { Win = 0, Fail = 1 };

// What a win paid beside the next stage, for the win panel to show: a key for a normal stage,
// a piece of a train for a gold stage (and the train itself with its last piece).
struct WinReward {
    bool key = false;
    std::string pieceTrain;  // the train the piece went to; empty when none did
    int pieces = 0;          // held of it now
    int piecesNeeded = 0;
    bool trainUnlocked = false;
};

struct BattleResult {
    BattleResultType resultType = BattleResultType::Win;  // kept for the record; nothing reads it
    int score = 0;                                        // since the run started or was last settled
    int ResultScore = 0;                                  // the running score as it stood at the last result
    bool winAnimationFinish = false;
    bool failAnimationFinish = false;
    WinReward reward;

    int GetTotalScore() const { return score + ResultScore; }
    // A continue keeps the points of the crashed run here; a second result replaces them.
    void InSettlement() {
        ResultScore = score;
        score = 0;
    }
};

}  // namespace Tovric
