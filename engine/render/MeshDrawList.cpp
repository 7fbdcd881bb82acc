/*
 * Collects a frame's shapes by kind, opaque apart from see-through, along with shared batches. A
 * batch's see-through shapes are copied into the ordinary lists by AddBatch, while its opaque ones
 * stay inside it; Append and Count both rely on that split.
 */
#include "engine/render/MeshDrawList.h"

#include <glm/gtc/matrix_inverse.hpp>

#include "engine/render/MeshBatch.h"

namespace eng {

void MeshDrawList::Clear() {
    // The vectors keep their capacity, so refilling them next frame seldom allocates.
    for (auto& v : mOpaque) v.clear();
    for (auto& v : mTransparent) v.clear();
    mBatches.clear();
}

void MeshDrawList::Add(MeshKind kind, const glm::mat4& model, const glm::vec4& color) {
    // The absolute value lets mirrored shapes, whose determinant is negative, through.
    const glm::mat3 m{model};
    // A shape scaled to nothing along an axis has no inverse; it is invisible anyway.
    if (glm::abs(glm::determinant(m)) < 1e-12f) return;
    auto& list = color.a < 1.0f ? mTransparent[Index(kind)] : mOpaque[Index(kind)];
    list.push_back({model, glm::inverseTranspose(m), color});
}

void MeshDrawList::Append(const MeshDrawList& other) {
    for (size_t i = 0; i < mOpaque.size(); ++i) {
        mOpaque[i].insert(mOpaque[i].end(), other.mOpaque[i].begin(), other.mOpaque[i].end());
        mTransparent[i].insert(mTransparent[i].end(), other.mTransparent[i].begin(), other.mTransparent[i].end());
    }
    // The other list already holds these batches' see-through shapes, copied above; going through
    // AddBatch would add them twice.
    mBatches.insert(mBatches.end(), other.mBatches.begin(), other.mBatches.end());
}

void MeshDrawList::AddBatch(std::shared_ptr<const MeshBatch> batch) {
    if (!batch) return;
    // Refers into the batch, so it is read before the pointer is moved away.
    const MeshDrawList& shapes = batch->Shapes();
    for (size_t i = 0; i < mTransparent.size(); ++i)
        mTransparent[i].insert(mTransparent[i].end(), shapes.mTransparent[i].begin(), shapes.mTransparent[i].end());
    mBatches.push_back(std::move(batch));
}

size_t MeshDrawList::Count() const {
    size_t n = 0;
    for (auto& v : mOpaque) n += v.size();
    for (auto& v : mTransparent) n += v.size();
    // Their see-through shapes are counted above, among the others.
    for (const auto& b : mBatches) n += b->OpaqueCount();
    return n;
}

}  // namespace eng
