/*
 * Turns the debug shapes it is handed into one list of line vertices on the CPU, uploads that list
 * to a single vertex buffer and draws it in one call, blended over what the framebuffer already
 * holds. The shader only applies the view-projection matrix, since the vertices are in world
 * space. The list outlives the call, so its storage is reused and the segment count can be read
 * afterwards.
 */
#include "engine/render/DebugLinePass.h"

#include <cstddef>

#include "engine/render/GlAttribute.h"

namespace eng {

namespace {
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* kFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";
}  // namespace

DebugLinePass::DebugLinePass() : mShader("debug lines", kVertex, kFragment) {
    glGenVertexArrays(1, &mVao);
    glGenBuffers(1, &mVbo);
    glBindVertexArray(mVao);
    glBindBuffer(GL_ARRAY_BUFFER, mVbo);
    FloatAttribute(0, 3, sizeof(DebugVertex), offsetof(DebugVertex, position));
    FloatAttribute(1, 4, sizeof(DebugVertex), offsetof(DebugVertex, color));
    glBindVertexArray(0);
}

DebugLinePass::~DebugLinePass() {
    glDeleteBuffers(1, &mVbo);
    glDeleteVertexArrays(1, &mVao);
}

void DebugLinePass::Draw(const std::vector<DebugShape>& shapes, const glm::mat4& viewProjection) {
    mVertices.clear();
    for (const DebugShape& s : shapes) AppendDebugLines(s, mVertices);
    // The list was cleared first, so a frame without shapes reports zero segments and touches no
    // GL state.
    if (mVertices.empty()) return;

    glBindVertexArray(mVao);
    glBindBuffer(GL_ARRAY_BUFFER, mVbo);
    // Capacity counts vertices, not bytes. Doubling keeps a slowly growing count from reallocating
    // each frame: 100 vertices reserve 200, and only 201 or more replace the buffer.
    if (mVertices.size() > mCapacity) {
        mCapacity = mVertices.size() * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mCapacity * sizeof(DebugVertex)), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(mVertices.size() * sizeof(DebugVertex)),
                    mVertices.data());

    mShader.Use();
    mShader.Set("uViewProjection", viewProjection);
    // Depth testing is still off when Draw returns, so a later pass that needs it must enable it.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Two pixels where the driver offers wide lines (Mesa does); one where it does not.
    glLineWidth(2.0f);
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(mVertices.size()));
    glLineWidth(1.0f);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace eng
