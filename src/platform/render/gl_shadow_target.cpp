/*
 * Keeps a square depth texture and the framebuffer that draws into it, so that depth laid down by
 * shadow casters can be sampled later. The copy is looked up per map and device, and its GL
 * objects appear only when BeginCasters first runs. Casters are drawn after that call, which
 * leaves the framebuffer and viewport set for them.
 */
#include "platform/render/gl_shadow_target.h"

#include <GL/glew.h>

#include "platform/render/shadow_map.h"

namespace furrow {

GlShadowTarget::~GlShadowTarget() { Release(); }

GlShadowTarget& GlShadowTarget::Of(const ShadowMap& map, uint64_t device) {
    return In<GlShadowTarget>(map.deviceSlot(), device);
}

void GlShadowTarget::Release() {
    // Without a live context the names are only forgotten, because GL calls need one.
    if (contextLive()) {
        if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
        if (texture_) glDeleteTextures(1, &texture_);
    }
    framebuffer_ = texture_ = 0;
    size_ = 0;
}

void GlShadowTarget::BeginCasters(int size) {
    if (!texture_ || size_ != size) {
        Release();
        size_ = size;
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size_, size_, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
        // Filtered comparisons: each lookup is a 2×2 blend of lit and shadowed.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Lookups now return the result of comparing a reference depth with the stored one, not
        // the depth itself.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
        // There is no colour attachment, so colour drawing and reading are switched off for this
        // framebuffer.
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size_, size_);
    // glClear obeys the depth mask, so with depth writes left off the old depths would stay.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
}

}  // namespace furrow
