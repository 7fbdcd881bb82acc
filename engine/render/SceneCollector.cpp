/*
 * Turns the live scene into plain draw data: two collectors append shapes to the caller's list,
 * and two functions copy camera and light values into structs. The list is not cleared here, so
 * shapes from both collectors add up in call order. Without a current engine the collectors add
 * nothing.
 */
#include "engine/render/SceneCollector.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/ParticleEffect.h"
#include "engine/base/Settings.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"

namespace eng {

void CollectMeshRenderers(MeshDrawList& out) {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return;
    for (MeshRenderer* r : engine->FindObjectsOfType<MeshRenderer>())
        if (r->Enabled()) out.Add(r->Mesh(), r->GetTransform().LocalToWorld(), r->color);
}

void CollectParticles(MeshDrawList& out) {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return;
    for (ParticleEffect* effect : engine->FindObjectsOfType<ParticleEffect>()) {
        if (!effect->Enabled() || !effect->isPlaying()) continue;
        // Effects on a canvas are sparks over the UI, drawn with it.
        if (effect->GetObject()->GetComponentInParent<Canvas>()) continue;
        int i = 0;
        for (const Particle& p : effect->Particles()) {
            // Small tumbling cubes: each turns its own way as it flies, like confetti.
            const float turn = (p.age * 540.0f + static_cast<float>(i++) * 37.0f);
            glm::mat4 m = glm::translate(glm::mat4(1), p.position);
            // The angle's line has already advanced i, so the first particle sees 1 here and its
            // axis has y = 0.6 + 0.1 = 0.7 before normalizing. Axes repeat every five particles.
            m = glm::rotate(m, glm::radians(turn),
                            glm::normalize(glm::vec3(1, 0.6f + 0.1f * static_cast<float>(i % 5), 0.3f)));
            // Scale applies first, then the turn, then the move, so each cube spins about its own
            // centre.
            out.Add(MeshKind::Box, glm::scale(m, glm::vec3(p.size)), p.color);
        }
    }
}

SceneView ViewFrom(const Camera& camera) {
    SceneView v;
    v.view = camera.ViewMatrix();
    v.projection = camera.ProjectionMatrix();
    v.eye = camera.GetTransform().Position();
    v.background = camera.backgroundColor;
    v.fogStart = Settings::GetFloat("render_fog_start", 60.0f);
    v.fogEnd = Settings::GetFloat("render_fog_end", 160.0f);
    v.pixelsHigh = static_cast<float>(Screen::Height());
    return v;
}

SceneLighting CurrentLighting() {
    SceneLighting l;
    // With no main light, the struct keeps its own default values.
    if (const DirectionalLight* light = DirectionalLight::Main()) {
        l.direction = light->Direction();
        // Intensity scales the colour but not the ambient term.
        l.color = glm::vec3(light->color) * light->intensity;
        l.ambient = light->ambient;
    }
    return l;
}

}  // namespace eng
