#include "engine/render/UiParticles.h"

#include "engine/anim/ParticleEffect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"

namespace eng {

namespace {
// Confetti: the effect's own colour for most sparks, a few in white, pink and sky blue so the
// burst reads as a celebration rather than as a colour blotch.
glm::vec4 SparkColour(const glm::vec4& base, size_t i) {
    static const glm::vec3 kAccents[] = {{1, 1, 1}, {1, 0.45f, 0.65f}, {0.4f, 0.8f, 1}};
    const size_t pick = (i * 7) % 6;
    return pick < 3 ? glm::vec4(kAccents[pick], base.a) : base;
}
}  // namespace

void DrawUiParticles(UiPass& ui, const ParticleEffect& effect, float scale) {
    const std::vector<Particle> particles = effect.Particles();
    if (particles.empty()) return;
    const glm::vec3 origin = effect.GetTransform().Position();
    const float height = static_cast<float>(Screen::Height());
    size_t i = 0;
    for (const Particle& p : particles) {
        // The effect moves its particles in world units, which under a canvas are screen pixels;
        // scaled about the origin they move in canvas units instead.
        const glm::vec3 at = origin + (p.position - origin) * scale;
        const float size = p.size * scale;
        UiShape spark;
        spark.centre = {at.x, height - at.y};
        spark.half = {size / 2, size / 2};
        spark.radius = size / 2;
        spark.soft = size * 0.35f;
        ui.Quad({spark.centre.x - size / 2, spark.centre.y - size / 2, size, size}, SparkColour(p.color, i++), nullptr,
                {0, 0, 1, 1}, &spark);
    }
}

}  // namespace eng
