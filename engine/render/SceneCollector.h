#pragma once
// Gathers what the 3D pass draws from the running engine: every enabled MeshRenderer on an
// active object, the particles of playing effects, and the camera and light to draw them with.
#include "engine/render/MeshDrawList.h"
#include "engine/render/MeshPass.h"

namespace eng {

class Camera;

void CollectMeshRenderers(MeshDrawList& out);
// The particles in the air of every playing ParticleEffect outside the UI, as small cubes
// fading out.
void CollectParticles(MeshDrawList& out);
SceneView ViewFrom(const Camera& camera);
// The scene's directional light, or a default sun from above, behind and to the left.
SceneLighting CurrentLighting();

}  // namespace eng
