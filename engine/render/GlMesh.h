#pragma once
// One primitive shape on the GPU, drawn many times per call with per-instance matrices and
// colours (MeshInstance). Needs a current GL context.
#include <epoxy/gl.h>
#include <vector>

#include "engine/render/MeshDrawList.h"
#include "engine/render/PrimitiveMesh.h"

namespace eng {

// The mesh shader's attribute slots: a vertex's place and normal, then the instance's model
// matrix (four columns), normal matrix (three) and colour.
namespace mesh_slot {
constexpr GLuint kPosition = 0, kNormal = 1, kModel = 2, kNormalMatrix = 6, kColor = 9;
}

class GlMesh {
public:
    explicit GlMesh(const MeshData& data);
    ~GlMesh();
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;

    void DrawInstances(const std::vector<MeshInstance>& instances);

private:
    GLuint mVao = 0;
    GLuint mVertices = 0;
    GLuint mIndices = 0;
    GLuint mInstances = 0;
    GLsizei mIndexCount = 0;
};

}  // namespace eng
