/*
 * Passes the mesh kind through the visitor as a name; an unknown name is rejected before mMesh
 * changes, and color is then not visited.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/scene/FieldVisitor.h"

namespace eng {

void MeshRenderer::Visit(FieldVisitor& v) {
    std::string name = MeshKindName(mMesh);
    v.Field("mesh", name);
    if (v.Loading()) {
        auto kind = ParseMeshKind(name);
        if (!kind) return v.Reject("mesh", "unknown mesh '" + name + "' (one of " + MeshKindNames() + ")");
        mMesh = *kind;
    }
    v.Field("color", color);
}

}  // namespace eng
