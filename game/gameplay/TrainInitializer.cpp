/*
 * Passes both car prefabs to the player controller, then sets up the battle stage if there is a
 * stage table. The spacing passed on is twice gab, so gab 1 gives 2.
 */
#include "game/gameplay/TrainInitializer.h"

#include "game/gameplay/PlayerController.h"
#include "game/stage/BattleManager.h"
#include "game/stage/BattleTable.h"

namespace Tovric {

void TrainInitializer::Start() {
    PlayerController::mInstance->InitTrain(headPrefab.Get(), bodyPrefab.Get(), gab * 2);
    if (BattleTable* table = BattleTable::instance()) {
        table->InitInBattleStage();
        // Reached only with a stage table; without one the game-over flag keeps its value.
        if (BattleManager* battle = BattleManager::instance()) battle->mIsGameOver = false;
    }
}

}  // namespace Tovric
