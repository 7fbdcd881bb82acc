#pragma once
// Points one vertex attribute of the bound vertex array at floats in the bound buffer: `count`
// floats, `offset` bytes into each element of `stride` bytes. Needs a current GL context.
#include <epoxy/gl.h>

#include <cstddef>

namespace eng {

inline void FloatAttribute(GLuint slot, GLint count, size_t stride, size_t offset) {
    glEnableVertexAttribArray(slot);
    // With a buffer bound, OpenGL takes the offset into it in the pointer argument: the cast
    // is the API's way of passing a number, and no pointer is ever made from it.
    glVertexAttribPointer(slot, count, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                          reinterpret_cast<const void*>(offset));  // NOLINT(performance-no-int-to-ptr)
}

}  // namespace eng
