#pragma once
// A burst of particles thrown out from the object: Play starts one (restarting a burst that is
// still playing), Stop ends it and clears what is in the air. Looping effects burst again every
// `duration` seconds. Directions are spread evenly over a sphere and do not draw from the game's
// random generator, so effects never change a seeded run.
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"

namespace eng {

struct Particle {
    glm::vec3 position{0};
    float age = 0;  // 0 when thrown out, 1 when it disappears
    float size = 0;
    glm::vec4 color{1};
};

class ParticleEffect : public Component {
    ENG_COMPONENT(ParticleEffect)
public:
    int count = 24;
    float speed = 3;        // world units per second
    float lifetime = 0.8f;  // seconds
    float gravity = 6;      // downwards, world units per second squared
    float size = 0.15f;
    glm::vec4 color{1, 0.85f, 0.3f, 1};
    bool loop = false;
    float duration = 1;  // seconds between bursts of a looping effect
    bool playOnAwake = false;

    // Ignored while the object is inactive, as nothing would be seen.
    void Play();
    void Stop();
    bool isPlaying() const { return mPlaying; }
    // Where the particles in the air are now, for drawing.
    std::vector<Particle> Particles() const;

    void Visit(FieldVisitor& v) override;

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    struct Burst {
        glm::vec3 origin;
        float age;
    };
    void Emit();
    void SetPlaying(bool playing);

    bool mPlaying = false;
    float mSinceBurst = 0;
    std::vector<Burst> mBursts;
};

}  // namespace eng
