#include "engine/render/SceneCollector.h"

#include "engine/core/Engine.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"

namespace eng {

void CollectMeshRenderers(MeshDrawList& out) {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return;
    for (MeshRenderer* r : engine->FindObjectsOfType<MeshRenderer>())
        if (r->Enabled()) out.Add(r->Mesh(), r->GetTransform().LocalToWorld(), r->color);
}

SceneView ViewFrom(const Camera& camera) {
    SceneView v;
    v.view = camera.ViewMatrix();
    v.projection = camera.ProjectionMatrix();
    v.eye = camera.GetTransform().Position();
    v.background = camera.backgroundColor;
    v.fogStart = Settings::GetFloat("render_fog_start", 60.0f);
    v.fogEnd = Settings::GetFloat("render_fog_end", 160.0f);
    return v;
}

SceneLighting CurrentLighting() {
    SceneLighting l;
    if (const DirectionalLight* light = DirectionalLight::Main()) {
        l.direction = light->Direction();
        l.color = glm::vec3(light->color) * light->intensity;
        l.ambient = light->ambient;
    }
    return l;
}

}  // namespace eng
