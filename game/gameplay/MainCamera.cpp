#include "game/gameplay/MainCamera.h"

#include "engine/core/Engine.h"

namespace Tovric {

eng::SceneObject* MainCamera::Object() {
    for (eng::SceneObject* o : eng::Engine::Current().AllObjects())
        if (o->CompareTag(kTag) && o->ActiveInHierarchy()) return o;
    return nullptr;
}

}  // namespace Tovric
