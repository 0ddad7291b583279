#include "platform/render/graphics.h"

#include <GL/glew.h>

#include "platform/render/gl_program.h"
#include "platform/render/graphics_device.h"
#include "platform/render/render_texture.h"
#include "platform/render/texture2d.h"

namespace furrow {

namespace {

const char* kBlitVertex = R"(#version 330 core
out vec2 uv;
void main() {
    // One triangle covering the screen, no vertex buffer needed.
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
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

bool DrawFullscreen(unsigned texture, RenderTexture* dst) {
    if (!GraphicsDevice::available() || !texture) return false;
    static GlProgram program;
    static unsigned vao = 0, vaoGeneration = 0;
    if (!program.Ensure(kBlitVertex, kBlitFragment)) return false;
    if (vaoGeneration != GraphicsDevice::generation()) {
        glGenVertexArrays(1, &vao);
        vaoGeneration = GraphicsDevice::generation();
    }
    if (!dst) dst = RenderTexture::active();
    if (dst) {
        if (!dst->Bind()) return false;
    } else {
        GLint viewport[4];
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glGetIntegerv(GL_VIEWPORT, viewport);
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(program.id());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glUniform1i(program.Uniform("source"), 0);
    glBindVertexArray(vao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    return glGetError() == GL_NO_ERROR;
}

}  // namespace

bool Graphics::Blit(Texture2D& src, RenderTexture* dst) { return DrawFullscreen(src.EnsureUploaded(), dst); }

bool Graphics::Blit(RenderTexture& src, RenderTexture* dst) {
    if (!src.Bind()) return false;
    return DrawFullscreen(src.colorTextureName(), dst);
}

}  // namespace furrow
