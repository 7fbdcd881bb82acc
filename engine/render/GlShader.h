#pragma once
// A linked OpenGL program from vertex and fragment source. Needs a current GL context.
#include <epoxy/gl.h>
#include <glm/glm.hpp>
#include <string>

namespace eng {

class GlShader {
public:
    // Throws std::runtime_error with the compiler's log, naming `name`.
    GlShader(const std::string& name, const char* vertexSource, const char* fragmentSource);
    ~GlShader();
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;

    void Use() const;
    GLint Location(const char* uniform) const;
    void Set(const char* uniform, int value) const;
    void Set(const char* uniform, float value) const;
    void Set(const char* uniform, const glm::vec2& value) const;
    void Set(const char* uniform, const glm::vec3& value) const;
    void Set(const char* uniform, const glm::vec4& value) const;
    void Set(const char* uniform, const glm::mat4& value) const;

private:
    GLuint mProgram = 0;
};

}  // namespace eng
