// bench_floor: the least any game on our stack can cost, to measure the game against. Plain SDL2
// and OpenGL 3.3, no engine: 600 lit boxes turning slowly, drawn in one instanced call into a
// 540x960 window, each frame's instance data uploaded anew as a game would. It waits for its
// frames as the game's window loop does (a fence after each swap, so that under SDL's offscreen
// driver, whose swap waits for nothing, frames cannot pile up), and counts the start the way
// the game counts START: the fifth frame drawn, in milliseconds after the process started.
//
//   bench_floor [--frames N]    (default 600)
// prints one line:
//   floor: <n> frames at 540x960, <fps> frames/s; fifth frame <ms> ms after process start (<renderer>)
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL2/SDL.h>

#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/base/ProcessClock.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;
// Place also uses kColumns to split a box's index into column and row, and main sizes the instance
// buffer from the product.
constexpr int kColumns = 20, kRows = 30;  // 600 boxes
// main raises a smaller --frames to this number, so the loop is set to reach the frame whose time
// is reported.
constexpr int kStartFrame = 5;
// Five seconds in nanoseconds. The value does not fit in 32 bits, hence the GLuint64.
constexpr GLuint64 kFenceTimeoutNs = 5'000'000'000;

// A mat4 attribute takes four locations, 2 to 5, which is why the colour sits at 6. Turning the
// normal with mat3(iModel) is enough because Place writes only a rotation and a shift; an uneven
// scale would need the inverse transpose.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;
layout(location = 6) in vec3 iColor;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec3 vColor;
void main() {
    vNormal = mat3(iModel) * aNormal;
    vColor = iColor;
    gl_Position = uViewProjection * iModel * vec4(aPosition, 1.0);
}
)";

const char* kFragment = R"(#version 330 core
in vec3 vNormal;
in vec3 vColor;
uniform vec3 uLight;
out vec4 fragColor;
void main() {
    float diffuse = max(dot(normalize(vNormal), -uLight), 0.0);
    fragColor = vec4(vColor * (0.35 + 0.65 * diffuse), 1.0);
}
)";

// Copied to the GPU byte for byte: 19 floats, 76 bytes, with the colour at byte 64. The attribute
// pointers in main take their stride and offsets from this layout, so a change here must be
// matched there and in the vertex shader.
struct Instance {
    float model[16];
    float color[3];
};

// Ends the process on the spot, so callers need no error path of their own and may treat whatever
// follows a check as having succeeded.
[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "bench_floor: %s\n", what.c_str());
    std::exit(1);
}

// Needs a current OpenGL context. A shader that does not compile ends the program with the
// driver's message, cut to fit the 1024-byte buffer, so the returned name is one that compiled.
GLuint Compile(GLenum type, const char* source) {
    const GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Fail(std::string("shader: ") + log);
    }
    return s;
}

// Attribute locations are fixed in the shader source, so nothing has to be bound by name before
// the link.
GLuint Program() {
    const GLuint p = glCreateProgram();
    glAttachShader(p, Compile(GL_VERTEX_SHADER, kVertex));
    glAttachShader(p, Compile(GL_FRAGMENT_SHADER, kFragment));
    glLinkProgram(p);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) Fail("the shader program does not link");
    return p;
}

// A unit cube, four vertices a face so that each face has its own normal.
void Cube(std::vector<float>& vertices, std::vector<GLushort>& indices) {
    const float n[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (int f = 0; f < 6; ++f) {
        // Two axes across the face, chosen so the corners run counter-clockwise seen from outside.
        float u[3] = {n[f][1], n[f][2], n[f][0]};
        // v is the cross product of n and u, which makes u cross v equal n again. For n = (1, 0,
        // 0), u is (0, 0, 1) and v is (0, -1, 0), and their product is (1, 0, 0). Back-face
        // culling relies on this for all six faces.
        float v[3] = {n[f][1] * u[2] - n[f][2] * u[1], n[f][2] * u[0] - n[f][0] * u[2],
                      n[f][0] * u[1] - n[f][1] * u[0]};
        // Six floats make one vertex, so this is the number of vertices already stored: 0 for the
        // first face, 4 for the second, 20 for the last.
        const auto base = static_cast<GLushort>(vertices.size() / 6);
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const auto& c : corners) {
            // Halving the sum puts each coordinate at plus or minus 0.5. The first corner of the
            // +x face is 0.5 * ((1, 0, 0) - (0, 0, 1) - (0, -1, 0)) = (0.5, 0.5, -0.5).
            for (int k = 0; k < 3; ++k) vertices.push_back(0.5f * (n[f][k] + c[0] * u[k] + c[1] * v[k]));
            for (int k = 0; k < 3; ++k) vertices.push_back(n[f][k]);
        }
        // Two triangles share the diagonal from corner 0 to corner 2. The last face, with base 20,
        // adds 20, 21, 22, 20, 22, 23, which brings the total to 36 indices.
        for (GLushort i : {0, 1, 2, 0, 2, 3}) indices.push_back(static_cast<GLushort>(base + i));
    }
}

// Column-major 4x4 products and the camera, kept to what this program needs.
void Multiply(const float a[16], const float b[16], float out[16]) {
    // Computes a times b, with row r of column c at index c * 4 + r. out must not be a or b,
    // because entries are written while later ones still read the inputs.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += a[k * 4 + r] * b[c * 4 + k];
            out[c * 4 + r] = s;
        }
}

void ViewProjection(float out[16]) {
    const float aspect = static_cast<float>(kWidth) / kHeight;
    // The cotangent of half the vertical field of view: 30 degrees each way, 60 in all, gives
    // about 1.73. Dividing by the aspect of 0.5625 keeps boxes from looking stretched in the tall
    // window.
    const float f = 1.0f / std::tan(30.0f * 3.14159265f / 180.0f);
    const float nearZ = 0.3f, farZ = 200.0f;
    const float projection[16] = {f / aspect,
                                  0,
                                  0,
                                  0,
                                  0,
                                  f,
                                  0,
                                  0,
                                  0,
                                  0,
                                  (farZ + nearZ) / (nearZ - farZ),
                                  -1,
                                  0,
                                  0,
                                  2 * farZ * nearZ / (nearZ - farZ),
                                  0};
    // From above and behind the field, looking down its length at 35 degrees.
    const float pitch = 35.0f * 3.14159265f / 180.0f, c = std::cos(pitch), s = std::sin(pitch);
    // 14 units up and 10 in front of the first row at z = 0; the rows run away from the camera to
    // z = 43.5.
    const float eye[3] = {0, 14, -10};
    // Rows of the view's rotation: right, up, back.
    const float right[3] = {-1, 0, 0}, up[3] = {0, c, s}, back[3] = {0, s, -c};
    float view[16] = {right[0], up[0], back[0], 0, right[1], up[1], back[1], 0,
                      right[2], up[2], back[2], 0, 0,        0,     0,       1};
    // The shift is minus the eye's position measured along each axis, so the eye lands on the
    // origin. Along back it is about -16.2, which puts the world origin 16.2 units in front of the
    // camera.
    view[12] = -(right[0] * eye[0] + right[1] * eye[1] + right[2] * eye[2]);
    view[13] = -(up[0] * eye[0] + up[1] * eye[1] + up[2] * eye[2]);
    view[14] = -(back[0] * eye[0] + back[1] * eye[1] + back[2] * eye[2]);
    Multiply(projection, view, out);
}

// Rewrites every field of every instance, so nothing carries over between frames. boxes must hold
// at least kColumns * kRows entries.
void Place(std::vector<Instance>& boxes, float seconds) {
    for (int i = 0; i < kColumns * kRows; ++i) {
        Instance& b = boxes[static_cast<size_t>(i)];
        // 0.8 radians a second is a full turn in about 7.9 seconds; the 0.37 per box keeps
        // neighbours from turning in step.
        const float angle = seconds * 0.8f + static_cast<float>(i) * 0.37f;
        const float c = std::cos(angle), s = std::sin(angle);
        // Columns run from -10 to 9, and the added 0.75 centres them on x = 0, from -14.25 to
        // 14.25. Box 45 is column 5 of row 2, so x = -6.75 and z = 3.
        const float x = static_cast<float>(i % kColumns - kColumns / 2) * 1.5f + 0.75f;
        // The division is done on integers before the cast, so all 20 boxes of a row get the same
        // z.
        const float z = static_cast<float>(i / kColumns) * 1.5f;
        // Column-major like the rest: a turn about the y axis, then the position in the last four
        // values. A height of 0.5 rests the unit cube on y = 0.
        const float m[16] = {c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, x, 0.5f, z, 1};
        std::memcpy(b.model, m, sizeof m);
        b.color[0] = 0.3f + 0.35f * static_cast<float>(i % 3);
        b.color[1] = 0.45f;
        b.color[2] = 0.9f - 0.3f * static_cast<float>(i % 2);
    }
}

SDL_Window* OpenWindow() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        // As the game does: a machine without a display still renders offscreen.
        if (std::getenv("SDL_VIDEODRIVER")) Fail(std::string("cannot start video: ") + SDL_GetError());
        // Reached only when the environment names no driver; a named one that fails ends the
        // program rather than being swapped for another. The hint has to be set before the second
        // SDL_Init, which reads it.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) Fail(std::string("cannot start video: ") + SDL_GetError());
    }
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window = SDL_CreateWindow("bench_floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth,
                                          kHeight, SDL_WINDOW_OPENGL);
    if (!window) Fail(std::string("cannot open the window: ") + SDL_GetError());
    // The handle is not kept: SDL makes the new context current on this thread, and the OpenGL
    // calls in main rely on that.
    if (!SDL_GL_CreateContext(window)) Fail(std::string("cannot create an OpenGL 3.3 context: ") + SDL_GetError());
    // No waiting for the display's refresh, which would otherwise cap the frame rate being
    // measured.
    SDL_GL_SetSwapInterval(0);
    return window;
}

}  // namespace

int main(int argc, char** argv) {
    long frames = 600;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            // Text that is not a number reads as 0 and is then raised to the minimum below.
            // --frames as the last argument, with no value, goes to the usage message instead.
            frames = std::strtol(argv[++i], nullptr, 10);
        } else {
            std::fprintf(stderr, "usage: bench_floor [--frames N]\n");
            return 2;
        }
    }
    if (frames < kStartFrame) frames = kStartFrame;

    // Must come before Program and the buffer calls, which need the context it makes current.
    SDL_Window* window = OpenWindow();
    const GLuint program = Program();
    std::vector<float> vertices;
    std::vector<GLushort> indices;
    Cube(vertices, indices);

    GLuint vao = 0, buffers[3] = {};
    glGenVertexArrays(1, &vao);
    glGenBuffers(3, buffers);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    // The vertex array remembers this binding, so the draw call finds the indices without binding
    // them again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
                 GL_STATIC_DRAW);
    std::vector<Instance> boxes(kColumns * kRows);
    // This buffer stays bound to GL_ARRAY_BUFFER from here on, and the upload in the frame loop
    // writes to whatever is bound there. Binding another array buffer later would send the
    // instances to the wrong place.
    glBindBuffer(GL_ARRAY_BUFFER, buffers[2]);
    // Only reserves the room, 600 * 76 = 45600 bytes; the first frame fills it before drawing.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(boxes.size() * sizeof(Instance)), nullptr, GL_STREAM_DRAW);
    // Attributes hold at most four floats, so the matrix goes in as four columns at locations 2 to
    // 5, starting at bytes 0, 16, 32 and 48.
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(2 + column);
        glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<const void*>(column * 4 * sizeof(float)));
        // Advances once per box instead of once per vertex, so all 24 vertices of a cube share one
        // matrix.
        glVertexAttribDivisor(2 + column, 1);
    }
    glEnableVertexAttribArray(6);
    glVertexAttribPointer(6, 3, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<const void*>(offsetof(Instance, color)));
    glVertexAttribDivisor(6, 1);

    float viewProjection[16];
    ViewProjection(viewProjection);
    // glUniform calls act on the program in use, so this must precede them.
    glUseProgram(program);
    glUniformMatrix4fv(glGetUniformLocation(program, "uViewProjection"), 1, GL_FALSE, viewProjection);
    const float light[3] = {0.32f, -0.8f, 0.5f};
    const float length = std::sqrt(light[0] * light[0] + light[1] * light[1] + light[2] * light[2]);
    glUniform3f(glGetUniformLocation(program, "uLight"), light[0] / length, light[1] / length, light[2] / length);
    glViewport(0, 0, kWidth, kHeight);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glClearColor(0.55f, 0.78f, 0.95f, 1);

    double fifthFrameMs = 0;
    GLsync inFlight = nullptr;
    // Taken after the set-up, so the frame rate covers the loop alone, while the fifth frame's
    // time counts from the start of the process.
    const auto start = std::chrono::steady_clock::now();
    for (long frame = 1; frame <= frames; ++frame) {
        SDL_Event e;
        // Lowering frames to the current number makes this the last frame drawn and keeps the
        // count in the printed rate correct.
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) frames = frame;
        Place(boxes, std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count());
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(boxes.size() * sizeof(Instance)), boxes.data());
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_SHORT, nullptr,
                                static_cast<GLsizei>(boxes.size()));
        SDL_GL_SwapWindow(window);
        // The game's window loop keeps one frame in flight the same way.
        GLsync drawn = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        glFlush();
        // The wait is for the previous frame's fence, not the one just made: frame 3 waits until
        // frame 2 is drawn. On frame 1 there is nothing to wait for.
        if (inFlight) {
            glClientWaitSync(inFlight, GL_SYNC_FLUSH_COMMANDS_BIT, kFenceTimeoutNs);
            glDeleteSync(inFlight);
        }
        inFlight = drawn;
        if (frame == kStartFrame) {
            glFinish();  // counted once it is drawn, as the game counts START
            fifthFrameMs = eng::ProcessClock::SecondsSinceStart() * 1000.0;
        }
    }
    // Waits for the last frame before the clock is read, so the rate counts finished frames. The
    // loop runs at least once, so the fence exists.
    glClientWaitSync(inFlight, GL_SYNC_FLUSH_COMMANDS_BIT, kFenceTimeoutNs);
    glDeleteSync(inFlight);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The renderer's name is read from the context, so this has to come before SDL_Quit.
    std::printf("floor: %ld frames at %dx%d, %.1f frames/s; fifth frame %.0f ms after process start (%s)\n", frames,
                kWidth, kHeight, static_cast<double>(frames) / seconds, fifthFrameMs,
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    std::fflush(stdout);
    SDL_Quit();
    return 0;
}
