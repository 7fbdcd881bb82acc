#include "engine/render/MeshPass.h"

#include <algorithm>

#include "engine/render/Frustum.h"
#include "engine/render/PrimitiveMesh.h"

namespace eng {

namespace {
// The light is worked out at the corners and blended across each face: the shapes are flat
// faces or smooth round ones of many segments, where that reads the same as lighting every
// pixel, and a pixel is then only its fog, the one thing that does not vary linearly across
// a face (most of the screen is one ground plane, so the pixel's work is the frame's work).
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;
layout(location = 6) in mat3 iNormal;
layout(location = 9) in vec4 iColor;
uniform mat4 uViewProjection;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform float uAmbient;
uniform vec3 uEye;
out vec3 vFromEye;
out vec4 vColor;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vec3 n = normalize(iNormal * aNormal);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    // Faces turned up catch a little more sky than faces turned down.
    float sky = 0.85 + 0.15 * n.y;
    vColor = vec4(iColor.rgb * (uAmbient * sky + (1.0 - uAmbient) * diffuse * uLightColor), iColor.a);
    vFromEye = world.xyz - uEye;
    gl_Position = uViewProjection * world;
}
)";

const char* kFragment = R"(#version 330 core
in vec3 vFromEye;
in vec4 vColor;
uniform vec3 uFogColor;
uniform vec2 uFog;  // start, 1 / (end - start)
out vec4 fragColor;
void main() {
    float fog = clamp((length(vFromEye) - uFog.x) * uFog.y, 0.0, 1.0);
    fragColor = vec4(mix(vColor.rgb, uFogColor, fog), vColor.a);
}
)";
}  // namespace

MeshPass::MeshPass() : mShader("mesh", kVertex, kFragment) {
    for (int i = 0; i < kMeshKindCount; ++i) {
        const MeshData data = BuildPrimitive(static_cast<MeshKind>(i));
        float reach = 0;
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
    mShader.Set("uFog", glm::vec2(view.fogStart, 1.0f / std::max(view.fogEnd - view.fogStart, 0.001f)));

    const Frustum frustum(view.projection * view.view);
    mLastDrawn = 0;
    auto draw = [&](int i, const std::vector<MeshInstance>& all) {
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
    glDepthMask(GL_FALSE);
    for (int i = 0; i < kMeshKindCount; ++i) draw(i, list.Transparent(static_cast<MeshKind>(i)));
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
}

}  // namespace eng
