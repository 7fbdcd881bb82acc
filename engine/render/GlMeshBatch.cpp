#include "engine/render/GlMeshBatch.h"

#include <cstddef>
#include <vector>

#include "engine/render/GlAttribute.h"
#include "engine/render/GlMesh.h"

namespace eng {

using namespace mesh_slot;

GlMeshBatch::GlMeshBatch(const MeshBatch& batch) {
    // Worked out here and dropped once uploaded: the GPU's copy is the one drawn from.
    std::vector<MeshBatch::Vertex> vertices;
    std::vector<uint32_t> indices;
    batch.Bake(vertices, indices);
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const glm::vec3 a = vertices[indices[i]].position, b = vertices[indices[i + 1]].position,
                        c = vertices[indices[i + 2]].position;
        const glm::vec3 cross = glm::cross(b - a, c - a);
        const float length = glm::length(cross);
        const glm::vec3 n = length > 0 ? cross / length : glm::vec3(0);
        mPlanes.emplace_back(n, -glm::dot(n, a));
    }
    mFacing.assign(mPlanes.size(), 0);

    glGenVertexArrays(1, &mVao);
    glBindVertexArray(mVao);
    glGenBuffers(1, &mVertices);
    glBindBuffer(GL_ARRAY_BUFFER, mVertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshBatch::Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    FloatAttribute(kPosition, 3, sizeof(MeshBatch::Vertex), offsetof(MeshBatch::Vertex, position));
    FloatAttribute(kNormal, 3, sizeof(MeshBatch::Vertex), offsetof(MeshBatch::Vertex, normal));
    // The colour per vertex where instances have it per instance; the matrices, not arrays
    // here, read the constant values Draw sets.
    FloatAttribute(kColor, 4, sizeof(MeshBatch::Vertex), offsetof(MeshBatch::Vertex, color));
    glGenBuffers(1, &mIndices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIndices);
    glBindVertexArray(0);
    mAll = std::move(indices);
}

GlMeshBatch::~GlMeshBatch() {
    glDeleteBuffers(1, &mIndices);
    glDeleteBuffers(1, &mVertices);
    glDeleteVertexArrays(1, &mVao);
}

void GlMeshBatch::Draw(const glm::vec3& eye) {
    if (mAll.empty()) return;
    // Seen from its outer side, or edge-on to within rounding (a triangle of no area either way,
    // and GL culls what is left).
    bool changed = !mChosen;
    for (size_t t = 0; t < mPlanes.size(); ++t) {
        const glm::vec4& p = mPlanes[t];
        const uint8_t facing = glm::dot(glm::vec3(p), eye) + p.w >= -1e-4f ? 1 : 0;
        changed = changed || facing != mFacing[t];
        mFacing[t] = facing;
    }
    glBindVertexArray(mVao);
    if (changed) {
        mDrawn.clear();
        for (size_t t = 0; t < mPlanes.size(); ++t)
            if (mFacing[t]) {
                const auto first = mAll.begin() + static_cast<std::ptrdiff_t>(3 * t);
                mDrawn.insert(mDrawn.end(), first, first + 3);
            }
        mDrawnCount = static_cast<GLsizei>(mDrawn.size());
        // Fresh storage rather than writing over what the frame before may still be drawn from.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mDrawn.size() * sizeof(uint32_t)), mDrawn.data(),
                     GL_STREAM_DRAW);
        mChosen = true;
    }
    // An attribute without an array reads the context's constant value for its slot: identity
    // matrices, the vertices being in the world already.
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttrib4f(kModel + column, column == 0 ? 1.0f : 0.0f, column == 1 ? 1.0f : 0.0f,
                         column == 2 ? 1.0f : 0.0f, column == 3 ? 1.0f : 0.0f);
    for (GLuint column = 0; column < 3; ++column)
        glVertexAttrib3f(kNormalMatrix + column, column == 0 ? 1.0f : 0.0f, column == 1 ? 1.0f : 0.0f,
                         column == 2 ? 1.0f : 0.0f);
    if (mDrawnCount > 0) glDrawElements(GL_TRIANGLES, mDrawnCount, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

}  // namespace eng
