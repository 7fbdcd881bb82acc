/*
 * Carries out the loading and unloading of scenes for the game's flow. The public calls wrap a
 * scene name, a direction and a callback in a SceneOperationCall and pass it to
 * SeveralSceneOperation, whose routine works through the list. LoadBattleLogic adds the steps
 * around a level: the battle table is prepared before the load, and table, overlay and main UI are
 * told after it.
 */
#include "game/shell/GameManager.h"

#include "engine/base/Log.h"
#include "engine/base/Startup.h"
#include "engine/core/Time.h"
#include "game/shell/LoadingPanel.h"
#include "game/shell/StringManager.h"
#include "game/stage/BattleTable.h"
#include "game/ui/MainUI.h"

namespace Tovric {

void GameManager::Awake() {
    Singleton::Awake();
    // A duplicate is already due for destruction after the base Awake, so only the live instance
    // is made persistent.
    if (IsInstance()) GetObject()->MarkPersistent();
}

void GameManager::LoadBattleLogic(Action battleLoaded) {
    // Must come before LoadBattle, which asks the table for the scene name straight away.
    BattleTable::Require().SetupBattleTable();
    LoadBattle([battleLoaded] {
        // The table handles the new scene before the overlay goes and the UI is told. Require
        // throws if one of these is missing, and the remaining steps, battleLoaded included, are
        // then skipped.
        BattleTable::Require().OnBattleSceneLoaded();
        LoadingPanel::Require().Off();
        MainUI::Require().OnBattleReady();
        eng::Startup::Done();
        if (battleLoaded) battleLoaded();
    });
}

void GameManager::LoadBattle(Action battleLoaded) {
    SeveralSceneOperation({SceneOperationCall{true, BattleTable::Require().GetNeedLoadSceneName(),
                                              std::move(battleLoaded), eng::LoadSceneMode::Additive}});
}

void GameManager::UnloadBattle(Action battleUnloaded) {
    SeveralSceneOperation(
        {SceneOperationCall{false, BattleTable::Require().GetLoadedSceneName(), std::move(battleUnloaded)}});
}

void GameManager::UnloadLoadGame(Action callback) {
    SeveralSceneOperation({SceneOperationCall{false, StringManager::mLoadGameScene, std::move(callback)}});
}

void GameManager::SeveralSceneOperation(std::vector<SceneOperationCall> sceneOps) {
    StartRoutine(LoadOrUnloadCore(std::move(sceneOps)));
}

float GameManager::GetFPS() const {
    // The rate of the latest frame alone, not an average: 0.02 seconds gives 50.
    return 1.0f / eng::Time::DeltaTime();
}

// Operations run strictly in turn, each callback finishing before the next one starts. The list is
// taken by value because the routine outlives the call that started it.
eng::Routine GameManager::LoadOrUnloadCore(std::vector<SceneOperationCall> sceneOps) {
    for (size_t i = 0; i < sceneOps.size(); ++i) co_await LoadOrUnloadScene(sceneOps[i]);
}

eng::Routine GameManager::LoadOrUnloadScene(SceneOperationCall operation) {
    std::shared_ptr<eng::AsyncOperation> op;
    if (operation.isLoad) {
        eng::Log::Info("【加载场景】" + operation.sceneName);
        op = eng::SceneManager::LoadSceneAsync(operation.sceneName, operation.loadSceneMode);
    } else {
        eng::Log::Info("【卸载场景】" + operation.sceneName);
        op = eng::SceneManager::UnloadSceneAsync(operation.sceneName);
    }
    while (!op->isDone()) co_await eng::NextFrame{};
    if (operation.callback) operation.callback();
}

}  // namespace Tovric
