#pragma once
// A MeshBatch's opaque shapes on the GPU, in world space, drawn by the mesh shader in one call
// with the instance's matrices left at identity. Needs a current GL context.
#include <epoxy/gl.h>

#include <glm/glm.hpp>
#include <vector>

#include "engine/render/MeshBatch.h"

namespace eng {

class GlMeshBatch {
public:
    explicit GlMeshBatch(const MeshBatch& batch);
    ~GlMeshBatch();
    GlMeshBatch(const GlMeshBatch&) = delete;
    GlMeshBatch& operator=(const GlMeshBatch&) = delete;

    // Draws the triangles that face `eye` (a perspective camera's): those turned away would be
    // culled, but only after their corners had been shaded.
    void Draw(const glm::vec3& eye);
    // Triangles handed to GL in the last Draw.
    size_t DrawnTriangles() const { return static_cast<size_t>(mDrawnCount / 3); }

private:
    GLuint mVao = 0;
    GLuint mVertices = 0;
    GLuint mIndices = 0;
    // Every triangle's corners and the plane it lies in (outward normal, offset), kept to choose
    // the ones facing the eye; the choice is handed to GL again only when it changes.
    std::vector<uint32_t> mAll;
    std::vector<glm::vec4> mPlanes;
    std::vector<uint8_t> mFacing;
    std::vector<uint32_t> mDrawn;
    GLsizei mDrawnCount = 0;
    bool mChosen = false;
};

}  // namespace eng
