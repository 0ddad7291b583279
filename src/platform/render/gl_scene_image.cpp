/*
 * Keeps an offscreen framebuffer that the scene is drawn into at a fraction of the window's size,
 * and hands its colour back as a texture. A frame goes through Bind, the scene's draws, then
 * Resolve. Without samples the scene draws straight into the texture; with samples it draws into a
 * renderbuffer that Resolve copies down into it. Make rebuilds the GL objects only when Bind's
 * inputs change, and an id of 0 means that object does not exist.
 */
#include "platform/render/gl_scene_image.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>

namespace furrow {

GlSceneImage::~GlSceneImage() { Release(); }

glm::ivec2 GlSceneImage::SizeFor(glm::ivec2 window, float scale) {
    scale = std::clamp(scale, 0.25f, 1.0f);
    // A 1280 by 720 window at scale 0.5 gives 640 by 360. The floor of one pixel keeps a window of
    // zero size from asking for empty storage.
    auto scaled = [scale](int pixels) { return std::max(1, static_cast<int>(std::lround(static_cast<float>(pixels) * scale))); };
    return {scaled(window.x), scaled(window.y)};
}

glm::ivec2 GlSceneImage::Bind(glm::ivec2 window, float scale, int samples) {
    const glm::ivec2 size = SizeFor(window, scale);
    // The window counts as well as the size, since the texture's filter depends on whether they
    // match: 1000 pixels at scale 1 and 2000 at 0.5 both give 1000, but only the first may use
    // nearest.
    if (!drawFramebuffer_ || size != size_ || window != window_ || samples != samples_) Make(size, window, samples);
    // Needed after Make too, which with samples ends with the resolve framebuffer bound.
    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_);
    glViewport(0, 0, size.x, size.y);
    return size;
}

unsigned GlSceneImage::Resolve() {
    if (resolveFramebuffer_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFramebuffer_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
        // Resolving samples needs equal rectangles on both sides; depth is not copied.
        glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    return colourTexture_;
}

void GlSceneImage::Make(glm::ivec2 size, glm::ivec2 window, int samples) {
    Release();
    size_ = size;
    window_ = window;
    samples_ = samples;
    glGenFramebuffers(1, &drawFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_);
    if (samples > 0) {
        glGenRenderbuffers(1, &drawColour_);
        glBindRenderbuffer(GL_RENDERBUFFER, drawColour_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, drawColour_);
    } else {
        MakeColourTexture(size, size == window, false);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colourTexture_, 0);
    }
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    // With 0 samples this is plain single-sampled storage. Colour and depth need the same sample
    // count, or the framebuffer is incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (samples > 0) {
        // A multisampled image is resolved into the texture at its own size.
        glGenFramebuffers(1, &resolveFramebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_);
        MakeColourTexture(size, size == window, true);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colourTexture_, 0);
    }
}

void GlSceneImage::MakeColourTexture(glm::ivec2 size, bool sameAsWindow, bool multisampled) {
    glGenTextures(1, &colourTexture_);
    glBindTexture(GL_TEXTURE_2D, colourTexture_);
    if (multisampled) {
        // The resolve copies between buffers of the same format only.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    } else {
        // Stored blue first: a software rasteriser copies and scales only that order on its
        // fast path, several times quicker than its general one.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size.x, size.y, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    }
    // At the window's own size the image is copied pixel for pixel.
    const GLint filter = sameAsWindow ? GL_NEAREST : GL_LINEAR;
    // The default minifying filter expects mipmaps, and this texture has none.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void GlSceneImage::Release() {
    // Zero ids are skipped, so an image never bound makes no GL call here.
    if (drawFramebuffer_) glDeleteFramebuffers(1, &drawFramebuffer_);
    if (resolveFramebuffer_) glDeleteFramebuffers(1, &resolveFramebuffer_);
    if (drawColour_) glDeleteRenderbuffers(1, &drawColour_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    if (colourTexture_) glDeleteTextures(1, &colourTexture_);
    drawFramebuffer_ = resolveFramebuffer_ = drawColour_ = depth_ = colourTexture_ = 0;
    size_ = window_ = {0, 0};
    samples_ = 0;
}

}  // namespace furrow
