#pragma once
// A particle effect on a canvas, drawn as glowing sparks over the UI. Its numbers (speed,
// size, gravity) are in canvas units like every other length there, so the burst covers the
// same part of the screen at every window size.
#include "engine/render/UiPass.h"

namespace eng {

class ParticleEffect;

// `scale`: screen pixels per canvas unit where the effect stands.
void DrawUiParticles(UiPass& ui, const ParticleEffect& effect, float scale);

}  // namespace eng
