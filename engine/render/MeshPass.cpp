#include "engine/render/MeshPass.h"

#include <algorithm>
#include <glm/gtc/matrix_access.hpp>

#include "engine/render/Frustum.h"
#include "engine/render/PrimitiveMesh.h"

namespace eng {

namespace {
// Light and fog are worked out at the corners and blended across each face, leaving a pixel
// nothing to compute: the shapes are flat faces, smooth round ones of many segments, and the
// ground, a fine grid (see PrimitiveMesh), on all of which that reads the same as working out
// every pixel. Most of the screen is the ground, so a pixel's work is the frame's work.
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
uniform vec3 uFogColor;
uniform vec2 uFog;  // start, 1 / (end - start)
out vec4 vColor;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vec3 n = normalize(iNormal * aNormal);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    // Faces turned up catch a little more sky than faces turned down.
    float sky = 0.85 + 0.15 * n.y;
    vec3 lit = iColor.rgb * (uAmbient * sky + (1.0 - uAmbient) * diffuse * uLightColor);
    float fog = clamp((distance(world.xyz, uEye) - uFog.x) * uFog.y, 0.0, 1.0);
    vColor = vec4(mix(lit, uFogColor, fog), iColor.a);
    gl_Position = uViewProjection * world;
}
)";

const char* kFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

// By the distance along the view of each shape's origin (clip w), nearest first.
void SortNearestFirst(std::vector<MeshInstance>& shapes, const glm::mat4& viewProjection) {
    const glm::vec4 w = glm::row(viewProjection, 3);
    auto depth = [&](const MeshInstance& m) { return glm::dot(w, m.model[3]); };
    std::sort(shapes.begin(), shapes.end(),
              [&](const MeshInstance& a, const MeshInstance& b) { return depth(a) < depth(b); });
}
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

    const glm::mat4 viewProjection = view.projection * view.view;
    const Frustum frustum(viewProjection);
    mLastDrawn = 0;
    auto draw = [&](int i, const std::vector<MeshInstance>& all, bool nearestFirst) {
        mVisible.clear();
        frustum.Keep(all, mRadius[static_cast<size_t>(i)], mVisible);
        if (nearestFirst) SortNearestFirst(mVisible, viewProjection);
        mLastDrawn += mVisible.size();
        mMeshes[static_cast<size_t>(i)]->DrawInstances(mVisible);
    };
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    // Opaque shapes nearest first, and the ground, which lies behind everything standing on it,
    // last: a pixel already covered fails the depth test before it is shaded.
    for (int i = 0; i < kMeshKindCount; ++i)
        if (static_cast<MeshKind>(i) != MeshKind::Plane) draw(i, list.Opaque(static_cast<MeshKind>(i)), true);
    draw(static_cast<int>(MeshKind::Plane), list.Opaque(MeshKind::Plane), true);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (int i = 0; i < kMeshKindCount; ++i) draw(i, list.Transparent(static_cast<MeshKind>(i)), false);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
}

}  // namespace eng
