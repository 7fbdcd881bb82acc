/*
 * Hands the program from the start scene to the loading scene, and offers two static helpers that
 * work from the "start_scene" setting: one queues scene files for reading ahead, the other refuses
 * a level scene by throwing.
 */
#include "game/flow/StartUp.h"

#include <stdexcept>

#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneReadAhead.h"
#include "game/flow/LoadGame.h"
#include "game/shell/StringManager.h"

namespace Tovric {

void StartUp::Start() {
    eng::Log::Info("path: " + eng::Application::PersistentDataPath());
    eng::SceneManager::LoadSceneAsync(kLoadingScene, eng::LoadSceneMode::Single);
}

void StartUp::ReadScenesAhead() {
    const std::string start = eng::SceneManager::ScenePath(eng::Settings::GetString("start_scene", "Start"));
    std::vector<std::string> files;
    // A scene whose path comes back empty is skipped; the others are queued in the order in which
    // they get loaded.
    if (!start.empty()) files.push_back(start);
    // Another start scene (a test's, a showcase) leads elsewhere: only its own file is read.
    if (!start.empty() && start == eng::SceneManager::ScenePath("Start"))
        for (const char* next : {kLoadingScene, LoadGame::kMainUiScene})
            if (std::string file = eng::SceneManager::ScenePath(next); !file.empty()) files.push_back(file);
    eng::SceneReadAhead::Start(std::move(files));
}

void StartUp::CheckStartScene() {
    const std::string scene = eng::Settings::GetString("start_scene", "Start");
    // Drops any folder part: "Scenes/Stage_1" gives "Stage_1". Without a slash rfind returns npos,
    // and npos + 1 wraps to 0, which keeps the whole name.
    const std::string name = scene.substr(scene.rfind('/') + 1);
    for (const std::string& prefix : {StringManager::mBattleScenePrefix, StringManager::mBattleGoldScenePrefix})
        if (name.starts_with(prefix))
            throw std::runtime_error("setting \"start_scene\" names the level scene '" + scene +
                                     "'; the game starts from its start scene (\"Start\"), which loads the levels");
}

}  // namespace Tovric
