#include "game/stage/StageReward.h"

#include "game/persistence/DataManager.h"
#include "game/store/TrainStore.h"

namespace Tovric {

WinReward StageReward::Grant(BattleStageType kind) {
    WinReward reward;
    if (kind == BattleStageType::Stage) {
        DataManager& data = DataManager::Require();
        // Key() and RefreshKey keep the count within 0..3: a fourth win with the chest unopened
        // adds nothing.
        reward.key = data.Key() < DataManager::kMaxKeys;
        data.RefreshKey(data.Key() + 1);
    } else if (kind == BattleStageType::Gold) {
        if (auto piece = TrainStore::GrantPiece()) {
            reward.pieceTrain = piece->train->id;
            reward.pieces = piece->pieces;
            reward.piecesNeeded = piece->needed;
            reward.trainUnlocked = piece->completed;
        }
    }
    return reward;
}

}  // namespace Tovric
