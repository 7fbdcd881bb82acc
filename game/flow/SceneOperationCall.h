#pragma once
// One scene load or unload, as the game manager runs them one after the other.
#include <functional>
#include <string>

#include "engine/scene/SceneManager.h"

namespace Tovric {

struct SceneOperationCall {
    bool isLoad = true;  // false: unload `sceneName`
    std::string sceneName;
    std::function<void()> callback;  // may be empty; runs once the engine reports the operation done
    eng::LoadSceneMode loadSceneMode = eng::LoadSceneMode::Single;  // loads only
};

}  // namespace Tovric
