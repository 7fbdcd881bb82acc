#include "game/gameplay/CameraShake.h"

#include <cmath>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "game/gameplay/MainCamera.h"

namespace Tovric {

void CameraShake::Start() {
    eng::Tween::Kill(kTweenId);
    eng::SceneObject* camera = MainCamera::Object();
    if (!camera) return;
    eng::Ref<eng::SceneObject> target(camera);
    const float baseX = camera->GetTransform().Position().x;
    // Four swings that die away: sin over two turns, scaled down to nothing at the end.
    eng::Tween::To(0.0f, 1.0f, kSeconds, [target, baseX](float t) {
        eng::SceneObject* c = target.Get();
        if (!c) return;
        const float offset = kAmplitude * (1 - t) * std::sin(t * 4 * 3.14159265f);
        glm::vec3 p = c->GetTransform().Position();
        p.x = baseX + offset;
        c->GetTransform().SetPosition(p);
    }).SetId(kTweenId);
}

}  // namespace Tovric
