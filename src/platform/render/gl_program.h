#pragma once
#include <map>
#include <string>

namespace furrow {

// A linked GLSL program of the GL device's context. Renderer internal.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links on first use; false (and an error logged once) on failure.
    bool Ensure(const std::string& vertex, const std::string& fragment);
    unsigned id() const { return id_; }
    int Uniform(const char* name);

private:
    unsigned id_ = 0;
    bool failed_ = false;
    std::map<std::string, int> uniforms_;
};

}  // namespace furrow
