#pragma once
// The 3D pass: draws a MeshDrawList through a camera under one directional light, with a
// soft sky-coloured fog so that far track fades instead of ending in a hard line.
#include <array>
#include <glm/glm.hpp>
#include <memory>
#include <unordered_map>

#include "engine/render/GlMesh.h"
#include "engine/render/GlMeshBatch.h"
#include "engine/render/GlShader.h"
#include "engine/render/MeshDrawList.h"

namespace eng {

class Frustum;

struct SceneLighting {
    glm::vec3 direction{0.3f, -0.8f, 0.5f};  // the way the light travels
    glm::vec3 color{1, 1, 1};
    float ambient = 0.45f;
};

struct SceneView {
    glm::mat4 view{1};
    glm::mat4 projection{1};
    glm::vec3 eye{0};
    glm::vec4 background{0.53f, 0.81f, 0.98f, 1};
    float fogStart = 60;
    float fogEnd = 160;
    float pixelsHigh = 960;  // the picture's height, for how large a shape shows
};

class MeshPass {
public:
    MeshPass();
    void Draw(const MeshDrawList& list, const SceneView& view, const SceneLighting& light);

    // Shapes handed to the GPU in the last Draw, after leaving out those outside the view.
    size_t LastDrawnCount() const { return mLastDrawn; }

private:
    void DrawBatches(const MeshDrawList& list, const Frustum& frustum, const glm::vec3& eye);

    // Segments around a round shape at each step of detail, fewest first; the last is the one
    // shapes of every other kind are built with.
    static constexpr std::array<int, 4> kSegmentSteps{8, 12, 16, 24};
    struct Shape {
        // meshes[step * variants + variant]: one step for a shape that is not round, one for each
        // number of segments for a round one; variants leave out faces turned away from the eye
        // and, for a Cylinder or Disc seen too thin for it to show, the side (see MeshPass.cpp).
        std::vector<std::unique_ptr<GlMesh>> meshes;
        size_t steps = 1, variants = 1;
        MeshKind kind = MeshKind::Box;
        float radius = 0;  // its reach from its origin
        float height = 0;  // the height of the side a thin one is drawn without
    };
    // The mesh an instance is drawn with, from how large it shows and where the eye is.
    size_t MeshFor(const Shape& shape, const MeshInstance& m, const SceneView& view, const glm::vec4& clipW) const;

    GlShader mShader;
    GlShader mFogPerPixel;  // for the ground and the batches (see MeshPass.cpp)
    std::array<Shape, kMeshKindCount> mShapes;
    // Kept between frames for their capacity.
    std::vector<MeshInstance> mVisible;
    std::vector<std::vector<MeshInstance>> mByMesh;
    // The GPU's copy of each batch handed over in the last frame, held with the batch so that
    // its address cannot be another's.
    struct UploadedBatch {
        std::shared_ptr<const MeshBatch> batch;
        std::unique_ptr<GlMeshBatch> gl;
        bool handed = false;
    };
    std::unordered_map<const MeshBatch*, UploadedBatch> mBatches;
    size_t mLastDrawn = 0;
};

}  // namespace eng
