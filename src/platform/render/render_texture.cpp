#include "platform/render/render_texture.h"

#include <GL/glew.h>

#include <stdexcept>

#include "platform/render/graphics_device.h"

namespace furrow {

namespace {
RenderTexture* g_active = nullptr;
}

RenderTexture::RenderTexture(int width, int height, bool depth) : width_(width), height_(height), depth_(depth) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("RenderTexture size must be positive");
}

RenderTexture::~RenderTexture() {
    if (g_active == this) g_active = nullptr;
    Release();
}

void RenderTexture::Release() {
    if (GraphicsDevice::Owns(contextGeneration_)) {
        if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
        if (colorTexture_) glDeleteTextures(1, &colorTexture_);
        if (depthBuffer_) glDeleteRenderbuffers(1, &depthBuffer_);
    }
    framebuffer_ = colorTexture_ = depthBuffer_ = 0;
}

RenderTexture* RenderTexture::active() { return g_active; }
void RenderTexture::SetActive(RenderTexture* target) { g_active = target; }

bool RenderTexture::Bind() {
    if (!GraphicsDevice::available()) return false;
    if (contextGeneration_ != GraphicsDevice::generation()) {
        framebuffer_ = colorTexture_ = depthBuffer_ = 0;
        contextGeneration_ = GraphicsDevice::generation();
    }
    if (!framebuffer_) {
        glGenTextures(1, &colorTexture_);
        glBindTexture(GL_TEXTURE_2D, colorTexture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture_, 0);
        if (depth_) {
            glGenRenderbuffers(1, &depthBuffer_);
            glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
        }
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Release();
            return false;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
    return true;
}

}  // namespace furrow
