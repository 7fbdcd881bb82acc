#include "game/gameplay/TrainInitializer.h"

#include "game/gameplay/Gold.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/Tree.h"
#include "game/stage/BattleManager.h"
#include "game/stage/BattleTable.h"

namespace Tovric {

void TrainInitializer::Start() {
    PlayerController::mInstance->InitTrain(headPrefab.Get(), bodyPrefab.Get(), gab * 2);
    if (BattleTable* table = BattleTable::instance()) {
        table->InitInBattleStage(Pickup::ScoreSum<Tree>(), Pickup::ScoreSum<Gold>());
        if (BattleManager* battle = BattleManager::instance()) battle->mIsGameOver = false;
    }
}

}  // namespace Tovric
