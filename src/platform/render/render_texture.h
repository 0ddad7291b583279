#pragma once
#include <memory>

namespace furrow {

class Texture2D;

// An image a camera draws into (mirrors, the minimap), then sampled like a texture.
// Headless it keeps only its size; the GPU objects are made on first use by the renderer.
class RenderTexture {
public:
    RenderTexture(int width, int height, bool depth = true);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    bool hasDepth() const { return depth_; }

    // Where ReadPixels reads from and what Graphics::Blit draws into when given no target;
    // null means the window. The caller keeps the texture alive while it is active.
    static RenderTexture* active();
    static void SetActive(RenderTexture* target);

    // Renderer internal: binds the framebuffer (creating it first); false headless.
    bool Bind();
    unsigned colorTextureName() const { return colorTexture_; }
    unsigned framebufferName() const { return framebuffer_; }
    uintptr_t nativeHandle() const { return colorTexture_; }

private:
    void Release();
    int width_;
    int height_;
    bool depth_;
    unsigned framebuffer_ = 0;
    unsigned colorTexture_ = 0;
    unsigned depthBuffer_ = 0;
    unsigned contextGeneration_ = 0;
};

}  // namespace furrow
