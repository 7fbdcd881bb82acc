#include "engine/render/MeshPass.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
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

// Round shapes are kept in steps of detail, and each drawn with the fewest segments that keep
// its outline within a fifth of a pixel of the true circle: a wheel a few pixels across drawn
// with 24 sides costs the vertices and triangles of a large one for nothing that shows.
constexpr float kLargestGap = 0.2f;

bool IsRound(MeshKind kind) {
    return kind == MeshKind::Cylinder || kind == MeshKind::Cone || kind == MeshKind::Sphere || kind == MeshKind::Disc;
}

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
        const auto kind = static_cast<MeshKind>(i);
        Shape& shape = mShapes[static_cast<size_t>(i)];
        for (int segments : IsRound(kind) ? std::vector<int>(kSegmentSteps.begin(), kSegmentSteps.end())
                                          : std::vector<int>{kSegmentSteps.back()}) {
            const MeshData data = BuildPrimitive(kind, segments);
            for (const MeshVertex& v : data.vertices) shape.radius = std::max(shape.radius, glm::length(v.position));
            shape.steps.push_back(std::make_unique<GlMesh>(data));
        }
    }
}

size_t MeshPass::StepFor(const MeshInstance& m, float localRadius, const SceneView& view,
                         const glm::vec4& clipW) const {
    const float w = glm::dot(clipW, m.model[3]);
    if (w <= 1e-3f) return kSegmentSteps.size() - 1;
    const float scale = std::sqrt(std::max({glm::dot(glm::vec3(m.model[0]), glm::vec3(m.model[0])),
                                            glm::dot(glm::vec3(m.model[1]), glm::vec3(m.model[1])),
                                            glm::dot(glm::vec3(m.model[2]), glm::vec3(m.model[2]))}));
    // The shape's radius in pixels (through the projection's vertical scale, which an
    // orthographic camera has too, with w = 1).
    const float pixels = localRadius * scale * view.projection[1][1] * view.pixelsHigh * 0.5f / w;
    for (size_t step = 0; step < kSegmentSteps.size(); ++step)
        if (pixels * (1.0f - std::cos(glm::pi<float>() / static_cast<float>(kSegmentSteps[step]))) <= kLargestGap)
            return step;
    return kSegmentSteps.size() - 1;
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
    const glm::vec4 clipW = glm::row(viewProjection, 3);
    mLastDrawn = 0;
    auto draw = [&](int i, const std::vector<MeshInstance>& all, bool nearestFirst) {
        Shape& shape = mShapes[static_cast<size_t>(i)];
        mVisible.clear();
        frustum.Keep(all, shape.radius, mVisible);
        if (nearestFirst) SortNearestFirst(mVisible, viewProjection);
        mLastDrawn += mVisible.size();
        if (shape.steps.size() == 1) {
            shape.steps[0]->DrawInstances(mVisible);
            return;
        }
        for (auto& step : mByStep) step.clear();
        for (const MeshInstance& m : mVisible) mByStep[StepFor(m, shape.radius, view, clipW)].push_back(m);
        for (size_t step = 0; step < shape.steps.size(); ++step) shape.steps[step]->DrawInstances(mByStep[step]);
    };
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    // Opaque shapes nearest first, and the ground, which lies behind everything standing on it,
    // last: a pixel already covered fails the depth test before it is shaded.
    for (int i = 0; i < kMeshKindCount; ++i)
        if (static_cast<MeshKind>(i) != MeshKind::Plane) draw(i, list.Opaque(static_cast<MeshKind>(i)), true);
    // Batches are what lies on the ground (the track), under whatever stands on them.
    DrawBatches(list, frustum);
    draw(static_cast<int>(MeshKind::Plane), list.Opaque(MeshKind::Plane), true);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (int i = 0; i < kMeshKindCount; ++i) draw(i, list.Transparent(static_cast<MeshKind>(i)), false);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
}

void MeshPass::DrawBatches(const MeshDrawList& list, const Frustum& frustum) {
    for (auto& [key, uploaded] : mBatches) uploaded.handed = false;
    for (const std::shared_ptr<const MeshBatch>& batch : list.Batches()) {
        UploadedBatch& uploaded = mBatches[batch.get()];
        if (!uploaded.gl) {
            uploaded.batch = batch;
            uploaded.gl = std::make_unique<GlMeshBatch>(*batch);
        }
        uploaded.handed = true;
        if (!frustum.MayShow(batch->Centre(), batch->Radius())) continue;
        mLastDrawn += batch->OpaqueCount();
        uploaded.gl->Draw();
    }
    // A batch no longer handed over has been replaced or its shapes are gone.
    for (auto it = mBatches.begin(); it != mBatches.end();) it = it->second.handed ? std::next(it) : mBatches.erase(it);
}

}  // namespace eng
