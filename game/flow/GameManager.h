#pragma once
// Runs every scene change after start-up as an ordered list of scene operations, and sets up
// and loads the level scene. Lives on a persistent object.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"
#include "game/flow/SceneOperationCall.h"
#include "game/shell/Singleton.h"

namespace Tovric {

class GameManager : public Singleton<GameManager> {
    ENG_COMPONENT(GameManager)
public:
    using Action = std::function<void()>;

    // The only way into a level: prepares the stage table, loads the level scene, then readies
    // the UI and runs `battleLoaded`.
    void LoadBattleLogic(Action battleLoaded = nullptr);
    void LoadBattle(Action battleLoaded = nullptr);
    void UnloadBattle(Action battleUnloaded = nullptr);
    void UnloadLoadGame(Action callback = nullptr);
    // Each call returns at once; its operations run in list order in a routine of their own.
    // Calls are not ordered against each other.
    void SeveralSceneOperation(std::vector<SceneOperationCall> sceneOps);
    // Completes the designed interface; nothing in the game calls it.
    float GetFPS() const;

protected:
    void Awake() override;

private:
    // The level from the asset bundles (--bundle-level), held until loaded and then activated;
    // `shipped` is the level it stands in for, loaded instead when the bundle fails.
    void LoadBundledBattle(const std::string& sceneName, SceneOperationCall shipped);
    eng::Routine LoadOrUnloadCore(std::vector<SceneOperationCall> sceneOps);
    eng::Routine LoadOrUnloadScene(SceneOperationCall operation);
};

}  // namespace Tovric
