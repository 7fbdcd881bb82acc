#pragma once
// The 3D pass: draws a MeshDrawList through a camera under one directional light, with a
// soft sky-coloured fog so that far track fades instead of ending in a hard line.
#include <array>
#include <glm/glm.hpp>
#include <memory>

#include "engine/render/GlMesh.h"
#include "engine/render/GlShader.h"
#include "engine/render/MeshDrawList.h"

namespace eng {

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
};

class MeshPass {
public:
    MeshPass();
    void Draw(const MeshDrawList& list, const SceneView& view, const SceneLighting& light);

    // Shapes handed to the GPU in the last Draw, after leaving out those outside the view.
    size_t LastDrawnCount() const { return mLastDrawn; }

private:
    GlShader mShader;
    std::array<std::unique_ptr<GlMesh>, kMeshKindCount> mMeshes;
    std::array<float, kMeshKindCount> mRadius{};  // each shape's reach from its origin
    std::vector<MeshInstance> mVisible;           // kept between frames for its capacity
    size_t mLastDrawn = 0;
};

}  // namespace eng
