#include "engine/render/MeshPass.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_access.hpp>
#include <string>

#include "engine/render/Frustum.h"
#include "engine/render/PrimitiveMesh.h"

namespace eng {

namespace {
// Light is worked out at the corners and blended across each face, leaving a pixel little to
// compute: the shapes are flat faces and smooth round ones of many segments, on which that reads
// the same as working out every pixel. Corners are what the main thread pays for in a software
// rasteriser (it shades every vertex and sets up every triangle), pixels are shared out among
// its other threads.
const char* kLighting = R"(#version 330 core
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
vec3 Lit() {
    vec3 n = normalize(iNormal * aNormal);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    // Faces turned up catch a little more sky than faces turned down.
    float sky = 0.85 + 0.15 * n.y;
    return iColor.rgb * (uAmbient * sky + (1.0 - uAmbient) * diffuse * uLightColor);
}
float Fog(vec3 world) {
    return clamp((distance(world, uEye) - uFog.x) * uFog.y, 0.0, 1.0);
}
)";

// Fog too is worked out at the corners of a shape: none is large enough for the distance to the
// eye to bend between them.
const char* kShapeMain = R"(
out vec4 vColor;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vColor = vec4(mix(Lit(), uFogColor, Fog(world.xyz)), iColor.a);
    gl_Position = uViewProjection * world;
}
)";

const char* kShapeFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

// Faces too large for that: the ground, a plane hundreds of units across drawn as two triangles,
// and the track's straight pieces, as long as the straights they lie on. Their light is the same
// across each face (one normal), but their fog is not, and is worked out at each pixel from the
// point of the world it shows.
const char* kFogPerPixelMain = R"(
out vec4 vColor;
out vec3 vWorld;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vColor = vec4(Lit(), iColor.a);
    vWorld = world.xyz;
    gl_Position = uViewProjection * world;
}
)";

const char* kFogPerPixelFragment = R"(#version 330 core
in vec4 vColor;
in vec3 vWorld;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec2 uFog;
out vec4 fragColor;
void main() {
    float fog = clamp((distance(vWorld, uEye) - uFog.x) * uFog.y, 0.0, 1.0);
    fragColor = vec4(mix(vColor.rgb, uFogColor, fog), vColor.a);
}
)";

// Round shapes are kept in steps of detail, and each drawn with the fewest segments that keep
// its outline within half a pixel of the true circle, about what the edge's pixels make of it
// anyway: a wheel a few pixels across drawn with 24 sides costs the vertices and triangles of
// a large one for nothing that shows.
constexpr float kLargestGap = 0.5f;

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

// Each shape is kept in versions without the flat faces that can be turned away from the eye
// (see ShapePart), and an instance is drawn with the one that leaves out those its eye cannot
// see. Faces turned away are culled anyway, but only after their corners have been shaded.
size_t VariantCount(MeshKind kind) {
    switch (kind) {
        case MeshKind::Box:
            return 8;  // one of each pair of opposite faces
        case MeshKind::Cylinder:
        case MeshKind::Disc:
            return 4;  // the top or the bottom, with or without the side
        case MeshKind::Cone:
        case MeshKind::Slab:
            return 2;  // with or without the bottom; the side at -X or +X
        default:
            return 1;
    }
}

unsigned PartsOf(MeshKind kind, size_t variant) {
    auto bit = [&](size_t b) { return (variant >> b) & 1u; };
    switch (kind) {
        case MeshKind::Box:
            return (bit(0) ? kPartPlusX : kPartMinusX) | (bit(1) ? kPartTop : kPartBottom) |
                   (bit(2) ? kPartPlusZ : kPartMinusZ);
        case MeshKind::Cylinder:
        case MeshKind::Disc:
            return (bit(0) ? kPartTop : kPartBottom) | (bit(1) ? 0u : kPartSide);
        case MeshKind::Cone:
            return kPartSide | (bit(0) ? kPartBottom : 0u);
        case MeshKind::Slab:
            return kPartTop | (bit(0) ? kPartPlusX : kPartMinusX);
        default:
            return kAllParts;
    }
}

// Whether the eye is on the outer side of the instance's flat face across `axis` at `sign` *
// `half` (in the shape's own units). A face seen edge-on, to within rounding, counts as seen.
bool Sees(const glm::vec3& eye, const MeshInstance& m, int axis, float sign, float half) {
    const glm::vec3 centre = glm::vec3(m.model[3]) + sign * half * glm::vec3(m.model[axis]);
    const glm::vec3 outward = sign * m.normal[axis];
    const glm::vec3 toEye = eye - centre;
    return glm::dot(toEye, outward) >= -1e-4f * glm::length(toEye) * glm::length(outward);
}
}  // namespace

MeshPass::MeshPass()
    : mShader("mesh", (std::string(kLighting) + kShapeMain).c_str(), kShapeFragment),
      mFogPerPixel("fog per pixel", (std::string(kLighting) + kFogPerPixelMain).c_str(), kFogPerPixelFragment) {
    size_t most = 0;
    for (int i = 0; i < kMeshKindCount; ++i) {
        const auto kind = static_cast<MeshKind>(i);
        Shape& shape = mShapes[static_cast<size_t>(i)];
        shape.kind = kind;
        shape.variants = VariantCount(kind);
        shape.steps = IsRound(kind) ? kSegmentSteps.size() : 1;
        if (kind == MeshKind::Cylinder || kind == MeshKind::Disc) shape.height = RoundHeight(kind);
        for (size_t step = 0; step < shape.steps; ++step) {
            const int segments = IsRound(kind) ? kSegmentSteps[step] : kSegmentSteps.back();
            for (size_t variant = 0; variant < shape.variants; ++variant)
                shape.meshes.push_back(
                    std::make_unique<GlMesh>(BuildPrimitive(kind, segments, PartsOf(kind, variant))));
        }
        for (const MeshVertex& v : BuildPrimitive(kind, kSegmentSteps.back()).vertices)
            shape.radius = std::max(shape.radius, glm::length(v.position));
        most = std::max(most, shape.meshes.size());
    }
    mByMesh.resize(most);
}

size_t MeshPass::MeshFor(const Shape& shape, const MeshInstance& m, const SceneView& view,
                         const glm::vec4& clipW) const {
    size_t step = shape.steps - 1;
    bool thin = false;
    const float w = glm::dot(clipW, m.model[3]);
    if (shape.steps > 1 && w > 1e-3f) {
        auto length = [](const glm::vec4& axis) { return glm::length(glm::vec3(axis)); };
        // Pixels a unit near the shape spans (through the projection's vertical scale).
        const float pixels = view.projection[1][1] * view.pixelsHigh * 0.5f / w;
        // The circle around the shape's Y axis has a radius of half its X or Z scale; a sphere's
        // circles run around the other axes too.
        const float across = std::max(length(m.model[0]), length(m.model[2]));
        const float radius =
            0.5f * (shape.kind == MeshKind::Sphere ? std::max(across, length(m.model[1])) : across) * pixels;
        for (size_t s = 0; s < kSegmentSteps.size(); ++s)
            if (radius * (1.0f - std::cos(glm::pi<float>() / static_cast<float>(kSegmentSteps[s]))) <= kLargestGap) {
                step = s;
                break;
            }
        // A side thinner than the largest gap (a shadow lying on the ground) does not show either.
        thin = shape.height > 0 && shape.height * length(m.model[1]) * pixels <= kLargestGap;
    }
    // Of two opposite faces the eye sees at most one: the variant keeps that one, or either when
    // it sees neither (the one kept is then culled as before).
    const glm::vec3& eye = view.eye;
    size_t variant = 0;
    switch (shape.kind) {
        case MeshKind::Box:
            variant = (Sees(eye, m, 0, 1, 0.5f) ? 1u : 0u) | (Sees(eye, m, 1, 1, 0.5f) ? 2u : 0u) |
                      (Sees(eye, m, 2, 1, 0.5f) ? 4u : 0u);
            break;
        case MeshKind::Cylinder:
        case MeshKind::Disc:
            variant = (Sees(eye, m, 1, 1, shape.height * 0.5f) ? 1u : 0u) | (thin ? 2u : 0u);
            break;
        case MeshKind::Cone:
            variant = Sees(eye, m, 1, -1, 0.5f) ? 1u : 0u;
            break;
        case MeshKind::Slab:
            variant = Sees(eye, m, 0, 1, 0.5f) ? 1u : 0u;
            break;
        default:
            break;
    }
    return step * shape.variants + variant;
}

void MeshPass::Draw(const MeshDrawList& list, const SceneView& view, const SceneLighting& light) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The world is left-handed, so outward faces show clockwise on screen.
    glFrontFace(GL_CW);

    for (const GlShader* shader : {&mFogPerPixel, &mShader}) {
        shader->Use();
        shader->Set("uViewProjection", view.projection * view.view);
        shader->Set("uLightDirection", glm::normalize(light.direction));
        shader->Set("uLightColor", light.color);
        shader->Set("uAmbient", light.ambient);
        shader->Set("uEye", view.eye);
        shader->Set("uFogColor", glm::vec3(view.background));
        shader->Set("uFog", glm::vec2(view.fogStart, 1.0f / std::max(view.fogEnd - view.fogStart, 0.001f)));
    }

    const glm::mat4 viewProjection = view.projection * view.view;
    const Frustum frustum(viewProjection);
    const glm::vec4 clipW = glm::row(viewProjection, 3);
    mLastDrawn = 0;
    auto draw = [&](int i, const std::vector<MeshInstance>& all, bool nearestFirst) {
        Shape& shape = mShapes[static_cast<size_t>(i)];
        mVisible.clear();
        frustum.Keep(all, shape.radius, mVisible);
        if (mVisible.empty()) return;
        if (nearestFirst) SortNearestFirst(mVisible, viewProjection);
        mLastDrawn += mVisible.size();
        const bool plane = shape.kind == MeshKind::Plane;
        if (plane) mFogPerPixel.Use();
        if (shape.meshes.size() == 1) {
            shape.meshes[0]->DrawInstances(mVisible);
        } else {
            for (auto& instances : mByMesh) instances.clear();
            for (const MeshInstance& m : mVisible) mByMesh[MeshFor(shape, m, view, clipW)].push_back(m);
            for (size_t mesh = 0; mesh < shape.meshes.size(); ++mesh) shape.meshes[mesh]->DrawInstances(mByMesh[mesh]);
        }
        if (plane) mShader.Use();
    };
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    // Opaque shapes nearest first, and the ground, which lies behind everything standing on it,
    // last: a pixel already covered fails the depth test before it is shaded.
    for (int i = 0; i < kMeshKindCount; ++i)
        if (static_cast<MeshKind>(i) != MeshKind::Plane) draw(i, list.Opaque(static_cast<MeshKind>(i)), true);
    // Batches are what lies on the ground (the track), under whatever stands on them.
    DrawBatches(list, frustum, view.eye);
    draw(static_cast<int>(MeshKind::Plane), list.Opaque(MeshKind::Plane), true);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (int i = 0; i < kMeshKindCount; ++i) draw(i, list.Transparent(static_cast<MeshKind>(i)), false);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
}

void MeshPass::DrawBatches(const MeshDrawList& list, const Frustum& frustum, const glm::vec3& eye) {
    for (auto& [key, uploaded] : mBatches) uploaded.handed = false;
    mFogPerPixel.Use();
    for (const std::shared_ptr<const MeshBatch>& batch : list.Batches()) {
        UploadedBatch& uploaded = mBatches[batch.get()];
        if (!uploaded.gl) {
            uploaded.batch = batch;
            uploaded.gl = std::make_unique<GlMeshBatch>(*batch);
        }
        uploaded.handed = true;
        if (!frustum.MayShow(batch->Centre(), batch->Radius())) continue;
        mLastDrawn += batch->OpaqueCount();
        uploaded.gl->Draw(eye);
    }
    mShader.Use();
    // A batch no longer handed over has been replaced or its shapes are gone.
    for (auto it = mBatches.begin(); it != mBatches.end();) it = it->second.handed ? std::next(it) : mBatches.erase(it);
}

}  // namespace eng
