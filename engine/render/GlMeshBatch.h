#pragma once
// A MeshBatch's opaque shapes on the GPU, in world space, drawn by the mesh shader in one call
// with the instance's matrices left at identity. Needs a current GL context.
#include <epoxy/gl.h>

#include "engine/render/MeshBatch.h"

namespace eng {

class GlMeshBatch {
public:
    explicit GlMeshBatch(const MeshBatch& batch);
    ~GlMeshBatch();
    GlMeshBatch(const GlMeshBatch&) = delete;
    GlMeshBatch& operator=(const GlMeshBatch&) = delete;

    void Draw() const;

private:
    GLuint mVao = 0;
    GLuint mVertices = 0;
    GLuint mIndices = 0;
    GLsizei mIndexCount = 0;
};

}  // namespace eng
