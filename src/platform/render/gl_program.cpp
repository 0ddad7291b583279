/*
 * Builds a GLSL program once and remembers its uniform locations. Ensure has to succeed before id
 * or Uniform are of use, and a failed build is not tried again.
 */
#include "platform/render/gl_program.h"

#include <GL/glew.h>

#include <vector>

#include "platform/scene/log.h"

namespace furrow {

namespace {

// Returns 0 after logging the compiler's message, with the failed shader already deleted.
unsigned Compile(GLenum kind, const std::string& source) {
    const unsigned shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The extra byte keeps the buffer non-empty and terminated even when the driver reports a
        // log length of 0.
        std::vector<char> message(static_cast<size_t>(length) + 1);
        glGetShaderInfoLog(shader, length, nullptr, message.data());
        Log::Error(std::string("shader does not compile: ") + message.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::Ensure(const std::string& vertex, const std::string& fragment) {
    // Once built, the program stays as it is: sources passed later are ignored.
    if (id_ || failed_) return id_ != 0;
    // Set ahead of the work so that every early return below leaves the failure recorded; only a
    // successful link clears it.
    failed_ = true;
    const unsigned vs = Compile(GL_VERTEX_SHADER, vertex);
    const unsigned fs = Compile(GL_FRAGMENT_SHADER, fragment);
    if (!vs || !fs) return false;
    const unsigned program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are merely marked for deletion here and go when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char message[2048];
        glGetProgramInfoLog(program, sizeof(message), nullptr, message);
        Log::Error(std::string("shader does not link: ") + message);
        glDeleteProgram(program);
        return false;
    }
    id_ = program;
    failed_ = false;
    return true;
}

int GlProgram::Uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    const int location = glGetUniformLocation(id_, name);
    // A name the program lacks is cached too, as -1, which glUniform calls silently ignore.
    uniforms_[name] = location;
    return location;
}

}  // namespace furrow
