// The renderer's OpenGL header in the browser build: WebGL 2 through emscripten's OpenGL ES 3.0
// headers instead of libepoxy, with the one desktop entry point the renderer uses that ES names
// differently. The desktop build never sees this folder.
#pragma once
#include <GLES3/gl3.h>

inline void glClearDepth(double depth) {
    glClearDepthf(static_cast<GLfloat>(depth));
}
