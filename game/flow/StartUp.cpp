#include "game/flow/StartUp.h"

#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneManager.h"

namespace Tovric {

void StartUp::Start() {
    eng::Log::Info("path: " + eng::Application::PersistentDataPath());
    eng::SceneManager::LoadSceneAsync("Scenes/LoadGame", eng::LoadSceneMode::Single);
}

}  // namespace Tovric
