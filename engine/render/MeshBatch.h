#pragma once
// Shapes that stay as they are from frame to frame (a level's track: a thousand rails,
// sleepers and ballast pieces), handed to the 3D pass as one. The pass puts their opaque
// shapes on the GPU once, already in world space, and draws them in a single call each frame:
// a software rasteriser pays for every instance of an instanced draw on the main thread,
// and for a single batch only once.
//
// Held by shared pointer: the owner keeps it while the shapes stay the same and makes a new
// one when they change; the pass keeps the GPU's copy while it is handed the same batch.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/render/MeshDrawList.h"

namespace eng {

class MeshBatch {
public:
    explicit MeshBatch(MeshDrawList shapes);

    // Everything in the batch as it was given; its see-through shapes are drawn as any others.
    const MeshDrawList& Shapes() const { return mShapes; }
    // A sphere around every opaque shape, to leave the batch out when it is out of view.
    const glm::vec3& Centre() const { return mCentre; }
    float Radius() const { return mRadius; }
    // The shapes drawn together.
    size_t OpaqueCount() const { return mOpaqueCount; }

    struct Vertex {
        glm::vec3 position;  // in the world
        glm::vec3 normal;    // in the world, of unit length
        glm::vec4 color;
    };
    // The opaque shapes' triangles in world space, in the order they were added.
    void Bake(std::vector<Vertex>& vertices, std::vector<uint32_t>& indices) const;

private:
    MeshDrawList mShapes;
    glm::vec3 mCentre{0};
    float mRadius = 0;
    size_t mOpaqueCount = 0;
};

}  // namespace eng
