/*
 * Keeps only an origin and an age for each burst; Particles() works out position, size and colour
 * from these when asked, so no particle is simulated step by step. Play and a looping Update add
 * bursts through Emit, and Update ages them and drops those that reach the lifetime. Play and Stop
 * both clear the earlier bursts.
 */
#include "engine/anim/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/scene/FieldVisitor.h"

namespace eng {

namespace {

constexpr float kGoldenAngle = 2.39996323f;

// Point i of n spread evenly over the unit sphere (a Fibonacci lattice).
glm::vec3 Direction(int i, int n) {
    // Equal steps in height cut the sphere into bands of equal area: n = 4 gives 0.75, 0.25,
    // -0.25, -0.75. The half step keeps points off the poles.
    const float y = 1 - 2 * (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
    const float r = std::sqrt(std::max(0.0f, 1 - y * y));
    const float phi = kGoldenAngle * static_cast<float>(i);
    return {r * std::cos(phi), y, r * std::sin(phi)};
}

// 0.75..1.25, different from one particle to the next, the same on every run.
float SpeedFactor(int i) {
    // Particles 0, 1 and 2 get fractions of about 0, 0.618 and 0.236, so factors of 0.75, 1.06 and
    // 0.87.
    const float f = std::fmod(static_cast<float>(i) * 0.6180339887f, 1.0f);
    return 0.75f + 0.5f * f;
}

}  // namespace

void ParticleEffect::Visit(FieldVisitor& v) {
    v.Field("count", count);
    v.Field("speed", speed);
    v.Field("lifetime", lifetime);
    v.Field("gravity", gravity);
    v.Field("size", size);
    v.Field("color", color);
    v.Field("loop", loop);
    v.Field("duration", duration);
    v.Field("playOnAwake", playOnAwake);
}

void ParticleEffect::Awake() {
    SetPlaying(false);
    if (playOnAwake) Play();
}

void ParticleEffect::SetPlaying(bool playing) {
    mPlaying = playing;
    // Most effects of a level wait for their pickup: their Update would only look at the flag.
    SetUpdateIdle(!playing);
}

void ParticleEffect::Play() {
    if (!IsActiveAndEnabled()) return;
    mBursts.clear();
    SetPlaying(true);
    Emit();
}

void ParticleEffect::Stop() {
    SetPlaying(false);
    mBursts.clear();
}

void ParticleEffect::Emit() {
    // The origin is fixed here, so a burst does not follow the object if it moves later.
    mBursts.push_back(Burst{GetTransform().Position(), 0});
    mSinceBurst = 0;
}

void ParticleEffect::Update() {
    if (!mPlaying) return;
    const float dt = Time::DeltaTime();
    // Ageing comes before Emit, so a new burst keeps age 0 for this frame.
    for (Burst& b : mBursts) b.age += dt;
    std::erase_if(mBursts, [&](const Burst& b) { return b.age >= lifetime; });
    mSinceBurst += dt;
    if (loop && duration > 0 && mSinceBurst >= duration) Emit();
    if (mBursts.empty()) SetPlaying(false);
}

void ParticleEffect::OnDisable() {
    Stop();
}

std::vector<Particle> ParticleEffect::Particles() const {
    std::vector<Particle> out;
    // Also keeps the division by lifetime below from meeting zero.
    if (count <= 0 || lifetime <= 0) return out;
    out.reserve(mBursts.size() * static_cast<size_t>(count));
    for (const Burst& b : mBursts) {
        const float t = b.age;
        const float life = t / lifetime;
        for (int i = 0; i < count; ++i) {
            const glm::vec3 velocity = Direction(i, count) * (speed * SpeedFactor(i));
            Particle p;
            // With gravity 6, a particle has fallen 0.75 units below its straight path after 0.5
            // s.
            p.position = b.origin + velocity * t - glm::vec3(0, 0.5f * gravity * t * t, 0);
            p.age = life;
            p.size = size * (1 - 0.5f * life);
            p.color = glm::vec4(glm::vec3(color), color.a * (1 - life));
            out.push_back(p);
        }
    }
    return out;
}

}  // namespace eng
