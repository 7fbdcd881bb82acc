/*
 * Logs the data folder's path, then starts loading the LoadGame scene in Single rather than
 * Additive mode.
 */
#include "game/shell/StartUp.h"

#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneManager.h"

namespace Tovric {

void StartUp::Start() {
    eng::Log::Info("path: " + eng::Application::PersistentDataPath());
    eng::SceneManager::LoadSceneAsync("Scenes/LoadGame", eng::LoadSceneMode::Single);
}

}  // namespace Tovric
