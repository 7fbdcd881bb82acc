/*
 * Draws the listed shapes with one instanced call per mesh kind, first the opaque ones and then
 * the blended ones. The constructor builds each primitive once and measures its reach; Draw uses
 * that reach to drop instances outside the view before they go to the GPU. It needs a current GL
 * context, and sets the depth, culling and blending state it relies on itself.
 */
#include "engine/render/MeshPass.h"

#include <algorithm>

#include "engine/render/Frustum.h"
#include "engine/render/PrimitiveMesh.h"

namespace eng {

namespace {
// A matrix attribute takes one location per column: iModel fills 2 to 5 and iNormal 6 to 8, which
// puts iColor at 9.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;
layout(location = 6) in mat3 iNormal;
layout(location = 9) in vec4 iColor;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = iNormal * aNormal;
    vColor = iColor;
    gl_Position = uViewProjection * world;
}
)";

// Fog grows linearly with distance from the eye: with uFog at (60, 160), a point 110 away is half
// fog. The 0.001 floor avoids dividing by zero when both distances are equal.
const char* kFragment = R"(#version 330 core
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform float uAmbient;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec2 uFog;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    // Faces turned up catch a little more sky than faces turned down.
    float sky = 0.85 + 0.15 * n.y;
    vec3 lit = vColor.rgb * (uAmbient * sky + (1.0 - uAmbient) * diffuse * uLightColor);
    float fog = clamp((distance(vWorld, uEye) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    fragColor = vec4(mix(lit, uFogColor, fog), vColor.a);
}
)";
}  // namespace

MeshPass::MeshPass() : mShader("mesh", kVertex, kFragment) {
    for (int i = 0; i < kMeshKindCount; ++i) {
        const MeshData data = BuildPrimitive(static_cast<MeshKind>(i));
        float reach = 0;
        // The farthest vertex sets the radius for culling; for the unit box that is a corner,
        // about 0.866 from the origin.
        for (const MeshVertex& v : data.vertices) reach = std::max(reach, glm::length(v.position));
        mRadius[static_cast<size_t>(i)] = reach;
        mMeshes[static_cast<size_t>(i)] = std::make_unique<GlMesh>(data);
    }
}

void MeshPass::Draw(const MeshDrawList& list, const SceneView& view, const SceneLighting& light) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The world is left-handed, so outward faces show clockwise on screen.
    glFrontFace(GL_CW);

    mShader.Use();
    mShader.Set("uViewProjection", view.projection * view.view);
    mShader.Set("uLightDirection", glm::normalize(light.direction));
    mShader.Set("uLightColor", light.color);
    mShader.Set("uAmbient", light.ambient);
    mShader.Set("uEye", view.eye);
    mShader.Set("uFogColor", glm::vec3(view.background));
    mShader.Set("uFog", glm::vec2(view.fogStart, view.fogEnd));

    const Frustum frustum(view.projection * view.view);
    mLastDrawn = 0;
    auto draw = [&](int i, const std::vector<MeshInstance>& all) {
        // One buffer serves each kind in turn, so it must start empty or the previous kind's
        // instances would be drawn again with this mesh.
        mVisible.clear();
        frustum.Keep(all, mRadius[static_cast<size_t>(i)], mVisible);
        mLastDrawn += mVisible.size();
        mMeshes[static_cast<size_t>(i)]->DrawInstances(mVisible);
    };
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    for (int i = 0; i < kMeshKindCount; ++i) draw(i, list.Opaque(static_cast<MeshKind>(i)));

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // See-through shapes are still hidden by opaque ones in front, but write no depth, so they
    // cannot cut out each other.
    glDepthMask(GL_FALSE);
    for (int i = 0; i < kMeshKindCount; ++i) draw(i, list.Transparent(static_cast<MeshKind>(i)));
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
}

}  // namespace eng
