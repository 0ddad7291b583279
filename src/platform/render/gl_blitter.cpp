/*
 * Draws a texture over the current viewport of the bound framebuffer with a four-vertex fan. The
 * caller binds the framebuffer and sets the viewport first; Draw makes its program and vertex
 * array on first use.
 */
#include "platform/render/gl_blitter.h"

#include <GL/glew.h>

#include "platform/render/gl_program.h"

namespace furrow {

namespace {

// Vertex ids 0 to 3 give the corners (0,0), (1,0), (1,1) and (0,1).
const char* kBlitVertex = R"(#version 330 core
out vec2 uv;
void main() {
    // The screen's four corners as a fan, no vertex buffer needed.
    vec2 p = vec2(float(gl_VertexID == 1 || gl_VertexID == 2), float(gl_VertexID >= 2));
    uv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";
const char* kBlitFragment = R"(#version 330 core
in vec2 uv;
uniform sampler2D source;
out vec4 colour;
void main() { colour = texture(source, uv); }
)";

}  // namespace

GlBlitter::GlBlitter() : program_(std::make_unique<GlProgram>()) {}

GlBlitter::~GlBlitter() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool GlBlitter::Draw(unsigned texture) {
    if (!texture || !program_->Ensure(kBlitVertex, kBlitFragment)) return false;
    // A core context needs a vertex array bound to draw, even one without attributes.
    if (!vao_) glGenVertexArrays(1, &vao_);
    // State left over from scene drawing could hide, blend or clip the picture.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glUseProgram(program_->id());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glUniform1i(program_->Uniform("source"), 0);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    glBindVertexArray(0);
    return glGetError() == GL_NO_ERROR;
}

}  // namespace furrow
