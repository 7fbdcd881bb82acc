/*
 * Drives the level cycle from two events: the main UI having started unloads the loading scene and
 * then loads the first level, and a level being left unloads it and loads the next one. Each step
 * starts from the completion callback of the one before, so a level is set up only after the old
 * scene is reported gone. Loads and unloads run as routines over a list of scene operations,
 * except a bundled level, which goes through the asset bundle launcher and falls back to the list
 * when it fails.
 */
#include "game/flow/GameManager.h"

#include "engine/base/Log.h"
#include "engine/base/Startup.h"
#include "engine/core/Time.h"
#include "game/shell/AssetBundleLauncher.h"
#include "game/shell/BundleLevel.h"
#include "game/shell/EventManager.h"
#include "game/shell/LoadingPanel.h"
#include "game/shell/RunEvents.h"
#include "game/shell/StringManager.h"
#include "game/stage/BattleTable.h"
#include "game/ui/MainUI.h"

namespace Tovric {

void GameManager::Awake() {
    Singleton::Awake();
    // A duplicate stops here; were it to listen as well, each event would start a second unload
    // and load.
    if (!IsInstance()) return;
    GetObject()->MarkPersistent();
    EventManager::Listen<MainUIStarted>(
        this, [this](const MainUIStarted&) { UnloadLoadGame([] { GameManager::Require().LoadBattleLogic(); }); });
    EventManager::Listen<LevelLeft>(this, [this](const LevelLeft& e) {
        // `again` is copied because the unload finishes after this handler has returned, when the
        // event may be gone.
        UnloadBattle([again = e.again] {
            // A retry keeps the stage kind, so the same level is set up again; otherwise the
            // stage table decides afresh whether a gold stage comes first.
            if (!again) BattleTable::Require().ClearCurrent();
            GameManager::Require().LoadBattleLogic();
        });
    });
}

void GameManager::LoadBattleLogic(Action battleLoaded) {
    // The table goes first because LoadBattle asks it for the scene name. The loading panel comes
    // off only once the scene is in and the table has been told.
    BattleTable::Require().SetupBattleTable();
    LoadBattle([battleLoaded = std::move(battleLoaded)] {
        BattleTable::Require().OnBattleSceneLoaded();
        LoadingPanel::Require().Off();
        MainUI::Require().OnBattleReady();
        eng::Startup::Done();
        if (battleLoaded) battleLoaded();
    });
}

void GameManager::LoadBattle(Action battleLoaded) {
    SceneOperationCall shipped{true, BattleTable::Require().GetNeedLoadSceneName(), std::move(battleLoaded),
                               eng::LoadSceneMode::Additive};
    if (auto bundled = BundleLevel::Current().TakeRequest())
        LoadBundledBattle(*bundled, std::move(shipped));
    else
        SeveralSceneOperation({std::move(shipped)});
}

void GameManager::LoadBundledBattle(const std::string& sceneName, SceneOperationCall shipped) {
    eng::Log::Info("【加载场景】" + sceneName + " (asset bundle)");
    // Whatever goes wrong with the bundle, the player gets the shipped level instead.
    auto playShipped = [sceneName, shipped](const std::string& why) {
        eng::Log::Error("bundled level '" + sceneName + "' failed (" + why + "); playing the shipped level '" +
                        shipped.sceneName + "'");
        GameManager::Require().SeveralSceneOperation({shipped});
    };
    // `playShipped` took its own copy of `shipped` above, so moving the callback out here still
    // leaves the fallback one to run.
    const bool started = AssetBundleLauncher::LoadSceneByCallback(
        sceneName, nullptr,
        [sceneName, loaded = std::move(shipped.callback), playShipped](eng::LoadState state,
                                                                       eng::SceneLoadingResult& result) {
            if (state == eng::LoadState::SceneActivationReady) result.SetAllowSceneActivation(true);
            if (state == eng::LoadState::Failed) playShipped(result.Error());
            if (state != eng::LoadState::Completed) return;
            // Recorded so that UnloadBattle can unload this scene by its bundled name; the
            // fallback path records nothing, which leaves the name to the stage table.
            BundleLevel::Current().SetLoaded(sceneName);
            if (loaded) loaded();
        },
        eng::LoadSceneMode::Additive);
    if (!started) playShipped("the asset bundles could not be opened");
}

void GameManager::UnloadBattle(Action battleUnloaded) {
    const auto bundled = BundleLevel::Current().TakeLoaded();
    SeveralSceneOperation({SceneOperationCall{false, bundled ? *bundled : BattleTable::Require().GetLoadedSceneName(),
                                              std::move(battleUnloaded)}});
}

void GameManager::UnloadLoadGame(Action callback) {
    SeveralSceneOperation({SceneOperationCall{false, StringManager::mLoadGameScene, std::move(callback)}});
}

void GameManager::SeveralSceneOperation(std::vector<SceneOperationCall> sceneOps) {
    StartRoutine(LoadOrUnloadCore(std::move(sceneOps)));
}

float GameManager::GetFPS() const {
    return 1.0f / eng::Time::DeltaTime();
}

// Takes the list by value so that the coroutine keeps it across suspensions; an operation's
// callback runs before the next operation starts.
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
    co_await op;
    if (operation.callback) operation.callback();
}

}  // namespace Tovric
