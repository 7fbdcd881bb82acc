/*
 * Compiles a vertex and a fragment source, links them into one program and keeps only that
 * program's id. Each stage goes through ForThisGl and then Compile, and a failed compile or link
 * ends in an exception carrying GL's own log. The setters look a uniform up by name on each call
 * and write to whichever program is in use, so Use has to come before them.
 */
#include "engine/render/GlShader.h"

#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace eng {

namespace {
std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the closing zero; at least one zeroed byte is kept so that an empty log
    // still reads as an empty string.
    std::vector<char> text(static_cast<size_t>(std::max(length, 1)));
    program ? glGetProgramInfoLog(object, length, nullptr, text.data())
            : glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

#ifdef __EMSCRIPTEN__
// WebGL 2 takes OpenGL ES 3.0 shaders: the same language as the desktop's 3.3 core for what the
// passes use, under another version line and with precisions given.
std::string ForThisGl(const char* source) {
    constexpr std::string_view kDesktop = "#version 330 core";
    std::string_view s(source);
    // The version line has to come first in a shader, so the desktop's is taken off before the
    // other is put in front.
    if (s.substr(0, kDesktop.size()) == kDesktop) s.remove_prefix(kDesktop.size());
    return "#version 300 es\nprecision highp float;\nprecision highp int;\n" + std::string(s);
}
#else
std::string ForThisGl(const char* source) {
    return source;
}
#endif

GLuint Compile(const std::string& name, GLenum stage, const char* desktopSource) {
    GLuint shader = glCreateShader(stage);
    const std::string text = ForThisGl(desktopSource);
    const char* source = text.c_str();
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // The log belongs to the shader object and has to be read before that is deleted.
        const std::string log = InfoLog(shader, false);
        glDeleteShader(shader);
        throw std::runtime_error("shader '" + name + "' (" + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                                 ") does not compile: " + log);
    }
    return shader;
}
}  // namespace

GlShader::GlShader(const std::string& name, const char* vertexSource, const char* fragmentSource) {
    const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = 0;
    try {
        fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        // A constructor that throws never reaches its destructor, so whatever was created so far
        // is deleted by hand, here and after a failed link.
        glDeleteShader(vs);
        throw;
    }
    mProgram = glCreateProgram();
    glAttachShader(mProgram, vs);
    glAttachShader(mProgram, fs);
    glLinkProgram(mProgram);
    // Still attached, the shaders are only marked for deletion here; GL frees them along with the
    // program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(mProgram, GL_LINK_STATUS, &ok);
    if (!ok) {
        const std::string log = InfoLog(mProgram, true);
        glDeleteProgram(mProgram);
        throw std::runtime_error("shader '" + name + "' does not link: " + log);
    }
}

GlShader::~GlShader() {
    glDeleteProgram(mProgram);
}

void GlShader::Use() const {
    glUseProgram(mProgram);
}
// Gives -1 for a name the linked program does not use, which the glUniform calls silently ignore.
GLint GlShader::Location(const char* uniform) const {
    return glGetUniformLocation(mProgram, uniform);
}
void GlShader::Set(const char* u, int v) const {
    glUniform1i(Location(u), v);
}
void GlShader::Set(const char* u, float v) const {
    glUniform1f(Location(u), v);
}
void GlShader::Set(const char* u, const glm::vec2& v) const {
    glUniform2fv(Location(u), 1, glm::value_ptr(v));
}
void GlShader::Set(const char* u, const glm::vec3& v) const {
    glUniform3fv(Location(u), 1, glm::value_ptr(v));
}
void GlShader::Set(const char* u, const glm::vec4& v) const {
    glUniform4fv(Location(u), 1, glm::value_ptr(v));
}
void GlShader::Set(const char* u, const glm::mat4& v) const {
    // GL_FALSE because glm already stores matrices column by column, as GL expects.
    glUniformMatrix4fv(Location(u), 1, GL_FALSE, glm::value_ptr(v));
}

}  // namespace eng
