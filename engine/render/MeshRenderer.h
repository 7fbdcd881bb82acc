#pragma once
// Shows its object as a coloured primitive shape, placed, turned and sized by the transform.
// In scene files: {"type": "MeshRenderer", "fields": {"mesh": "Cone", "color": [0.2, 0.7, 0.3, 1]}}.
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/MeshKind.h"

namespace eng {

class MeshRenderer : public Component {
    ENG_COMPONENT(MeshRenderer)
public:
    glm::vec4 color{1, 1, 1, 1};

    void Visit(FieldVisitor& v) override;

    MeshKind Mesh() const { return mMesh; }
    void SetMesh(MeshKind kind) { mMesh = kind; }

private:
    MeshKind mMesh = MeshKind::Box;
};

}  // namespace eng
