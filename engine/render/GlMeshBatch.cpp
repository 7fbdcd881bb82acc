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
    mIndexCount = static_cast<GLsizei>(indices.size());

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
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
}

GlMeshBatch::~GlMeshBatch() {
    glDeleteBuffers(1, &mIndices);
    glDeleteBuffers(1, &mVertices);
    glDeleteVertexArrays(1, &mVao);
}

void GlMeshBatch::Draw() const {
    if (mIndexCount == 0) return;
    // An attribute without an array reads the context's constant value for its slot: identity
    // matrices, the vertices being in the world already.
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttrib4f(kModel + column, column == 0 ? 1.0f : 0.0f, column == 1 ? 1.0f : 0.0f,
                         column == 2 ? 1.0f : 0.0f, column == 3 ? 1.0f : 0.0f);
    for (GLuint column = 0; column < 3; ++column)
        glVertexAttrib3f(kNormalMatrix + column, column == 0 ? 1.0f : 0.0f, column == 1 ? 1.0f : 0.0f,
                         column == 2 ? 1.0f : 0.0f);
    glBindVertexArray(mVao);
    glDrawElements(GL_TRIANGLES, mIndexCount, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

}  // namespace eng
