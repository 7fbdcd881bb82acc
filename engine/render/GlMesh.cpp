/*
 * Keeps one shape's vertices, indices and per-instance data in three buffers tied together by one
 * vertex array. The constructor uploads the geometry once and records the attribute layout; each
 * draw then only refills the instance buffer and issues a single instanced call. The shader must
 * be in use before drawing, as no program is bound here.
 */
#include "engine/render/GlMesh.h"

#include <cstddef>

#include "engine/render/GlAttribute.h"

namespace eng {

static_assert(sizeof(MeshInstance) == (16 + 9 + 4) * sizeof(float), "instance data must be tightly packed");

namespace {
using namespace mesh_slot;

void InstanceAttribute(GLuint slot, GLint size, size_t offset) {
    FloatAttribute(slot, size, sizeof(MeshInstance), offset);
    // A divisor of 1 advances the attribute once per instance instead of once per vertex.
    glVertexAttribDivisor(slot, 1);
}
}  // namespace

GlMesh::GlMesh(const MeshData& data) : mIndexCount(static_cast<GLsizei>(data.indices.size())) {
    glGenVertexArrays(1, &mVao);
    glBindVertexArray(mVao);

    glGenBuffers(1, &mVertices);
    glBindBuffer(GL_ARRAY_BUFFER, mVertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    FloatAttribute(kPosition, 3, sizeof(MeshVertex), offsetof(MeshVertex, position));
    FloatAttribute(kNormal, 3, sizeof(MeshVertex), offsetof(MeshVertex, normal));

    glGenBuffers(1, &mIndices);
    // The vertex array records the element buffer binding, so this must happen while mVao is
    // bound; drawing relies on it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIndices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);

    glGenBuffers(1, &mInstances);
    glBindBuffer(GL_ARRAY_BUFFER, mInstances);
    // A matrix takes one slot per column: model column 2 goes to slot 4, 32 bytes into the matrix.
    for (GLuint column = 0; column < 4; ++column)
        InstanceAttribute(kModel + column, 4, offsetof(MeshInstance, model) + column * sizeof(glm::vec4));
    for (GLuint column = 0; column < 3; ++column)
        InstanceAttribute(kNormalMatrix + column, 3, offsetof(MeshInstance, normal) + column * sizeof(glm::vec3));
    InstanceAttribute(kColor, 4, offsetof(MeshInstance, color));
    glBindVertexArray(0);
}

GlMesh::~GlMesh() {
    glDeleteBuffers(1, &mInstances);
    glDeleteBuffers(1, &mIndices);
    glDeleteBuffers(1, &mVertices);
    glDeleteVertexArrays(1, &mVao);
}

void GlMesh::DrawInstances(const std::vector<MeshInstance>& instances) {
    if (instances.empty()) return;
    glBindVertexArray(mVao);
    // The array buffer binding is not part of the vertex array, so the upload needs it set. The
    // attributes refer to the buffer by name and follow it to its new storage.
    glBindBuffer(GL_ARRAY_BUFFER, mInstances);
    // Fresh storage for each draw, rather than writing over the old: the frame before may still
    // be drawn from it, and a software rasteriser would wait for that frame to finish.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance)), instances.data(),
                 GL_STREAM_DRAW);
    glDrawElementsInstanced(GL_TRIANGLES, mIndexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(instances.size()));
    glBindVertexArray(0);
}

}  // namespace eng
