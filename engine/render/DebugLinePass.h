#pragma once
// Draws the frame's debug shapes (DebugDraw) as coloured lines over the 3D scene, not hidden by
// it: a trigger inside a tree or a route under the rails still shows.
#include <epoxy/gl.h>

#include <glm/glm.hpp>
#include <vector>

#include "engine/render/DebugLines.h"
#include "engine/render/GlShader.h"

namespace eng {

class DebugLinePass {
public:
    DebugLinePass();
    ~DebugLinePass();
    DebugLinePass(const DebugLinePass&) = delete;
    DebugLinePass& operator=(const DebugLinePass&) = delete;

    void Draw(const std::vector<DebugShape>& shapes, const glm::mat4& viewProjection);
    // Segments drawn in the last call.
    size_t LastSegmentCount() const { return mVertices.size() / 2; }

private:
    GlShader mShader;
    GLuint mVao = 0, mVbo = 0;
    size_t mCapacity = 0;
    std::vector<DebugVertex> mVertices;
};

}  // namespace eng
