#pragma once
// What the 3D pass draws this frame: instances of the primitive shapes, each with its world
// matrix and colour. Mesh renderers, the track's rails and particle bursts all add to it.
#include <array>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/render/MeshKind.h"

namespace eng {

class MeshBatch;

// Laid out as the mesh shader reads it, one per drawn shape.
struct MeshInstance {
    glm::mat4 model;
    glm::mat3 normal;  // inverse transpose of the model's upper 3x3
    glm::vec4 color;
};

class MeshDrawList {
public:
    void Clear();
    // Colours with alpha below 1 are drawn after every opaque shape, blended.
    void Add(MeshKind kind, const glm::mat4& model, const glm::vec4& color);
    // Everything in `other`, as it stands (for shapes worked out once and kept).
    void Append(const MeshDrawList& other);
    // Shapes that stay the same from frame to frame: the opaque ones drawn together as the
    // batch, the see-through ones among the others of their kind (MeshBatch.h).
    void AddBatch(std::shared_ptr<const MeshBatch> batch);

    const std::vector<MeshInstance>& Opaque(MeshKind kind) const { return mOpaque[Index(kind)]; }
    const std::vector<MeshInstance>& Transparent(MeshKind kind) const { return mTransparent[Index(kind)]; }
    const std::vector<std::shared_ptr<const MeshBatch>>& Batches() const { return mBatches; }
    // Every shape, those in batches included.
    size_t Count() const;

private:
    static size_t Index(MeshKind kind) { return static_cast<size_t>(kind); }
    std::array<std::vector<MeshInstance>, kMeshKindCount> mOpaque;
    std::array<std::vector<MeshInstance>, kMeshKindCount> mTransparent;
    std::vector<std::shared_ptr<const MeshBatch>> mBatches;
};

}  // namespace eng
