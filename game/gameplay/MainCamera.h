#pragma once
// Where gameplay finds the level's camera: the active object tagged "MainCamera".
#include "engine/core/SceneObject.h"

namespace Tovric {

struct MainCamera {
    static constexpr const char* kTag = "MainCamera";
    // Null when the loaded scenes have no active camera object.
    static eng::SceneObject* Object();
};

}  // namespace Tovric
