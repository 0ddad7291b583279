/*
 * Gives a render texture its own GPU framebuffer and makes it the drawing target. Of finds the
 * copy held in the texture's device slot, Bind builds the objects the first time and only binds
 * them afterwards, and Release deletes them. The framebuffer id doubles as the built flag: zero
 * means Bind must build.
 */
#include "platform/render/gl_render_target.h"

#include <GL/glew.h>

#include "platform/render/render_texture.h"

namespace furrow {

GlRenderTarget::~GlRenderTarget() { Release(); }

GlRenderTarget& GlRenderTarget::Of(const RenderTexture& texture, uint64_t device) {
    return In<GlRenderTarget>(texture.deviceSlot(), device);
}

// Deletes only while the context is live, but zeroes the ids either way, so a second call deletes
// nothing.
void GlRenderTarget::Release() {
    if (contextLive()) {
        if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
        if (colour_) glDeleteTextures(1, &colour_);
        if (depth_) glDeleteRenderbuffers(1, &depth_);
    }
    framebuffer_ = colour_ = depth_ = 0;
}

bool GlRenderTarget::Bind(const RenderTexture& texture) {
    const int width = texture.width(), height = texture.height();
    if (!framebuffer_) {
        glGenTextures(1, &colour_);
        glBindTexture(GL_TEXTURE_2D, colour_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // The default minifying filter expects mipmaps; with only level 0 the texture would be
        // incomplete when sampled.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
        if (texture.hasDepth()) {
            glGenRenderbuffers(1, &depth_);
            glBindRenderbuffer(GL_RENDERBUFFER, depth_);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        }
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            // Drops the half-made objects, so the next Bind starts again from nothing.
            Release();
            return false;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width, height);
    return true;
}

}  // namespace furrow
