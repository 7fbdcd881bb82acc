#include "game/flow/StartUp.h"

#include <stdexcept>

#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/scene/SceneManager.h"
#include "game/shell/StringManager.h"

namespace Tovric {

void StartUp::Start() {
    eng::Log::Info("path: " + eng::Application::PersistentDataPath());
    eng::SceneManager::LoadSceneAsync("Scenes/LoadGame", eng::LoadSceneMode::Single);
}

void StartUp::CheckStartScene() {
    const std::string scene = eng::Settings::GetString("start_scene", "Start");
    const std::string name = scene.substr(scene.rfind('/') + 1);
    for (const std::string& prefix : {StringManager::mBattleScenePrefix, StringManager::mBattleGoldScenePrefix})
        if (name.starts_with(prefix))
            throw std::runtime_error("setting \"start_scene\" names the level scene '" + scene +
                                     "'; the game starts from its start scene (\"Start\"), which loads the levels");
}

}  // namespace Tovric
