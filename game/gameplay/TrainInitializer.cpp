#include "game/gameplay/TrainInitializer.h"

#include "game/gameplay/Gold.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/TrainPaint.h"
#include "game/gameplay/Tree.h"
#include "game/persistence/DataManager.h"
#include "game/persistence/TrainCatalog.h"
#include "game/persistence/TrainsData.h"
#include "game/stage/BattleManager.h"
#include "game/stage/BattleTable.h"

namespace Tovric {

void TrainInitializer::Start() {
    PlayerController::mInstance->InitTrain(headPrefab.Get(), bodyPrefab.Get(), gab * 2);
    // The train the player chose in the store; a level played without the start scene's data
    // keeps the cars' own colours, which are the first train's.
    if (DataManager* data = DataManager::instance())
        TrainPaint::Paint(*PlayerController::mInstance, TrainCatalog::Find(TrainsData::Selected(*data))->look);
    if (BattleTable* table = BattleTable::instance()) {
        table->InitInBattleStage(Pickup::ScoreSum<Tree>(), Pickup::ScoreSum<Gold>());
        if (BattleManager* battle = BattleManager::instance()) battle->mIsGameOver = false;
    }
}

}  // namespace Tovric
