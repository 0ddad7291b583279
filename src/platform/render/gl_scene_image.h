#pragma once
#include <glm/glm.hpp>

namespace furrow {

// The offscreen image the screen cameras draw the 3-D scene into: at the render scale of the
// window, multisampled when MSAA is on, with its own depth buffer, so the window itself needs
// none. Its colour is a texture that is drawn over the window as one rectangle. Renderer
// internal; needs the device's context.
class GlSceneImage {
public:
    GlSceneImage() = default;
    ~GlSceneImage();
    GlSceneImage(const GlSceneImage&) = delete;
    GlSceneImage& operator=(const GlSceneImage&) = delete;

    // The image's size for a window of that size at that scale (clamped to 0.25 … 1).
    static glm::ivec2 SizeFor(glm::ivec2 window, float scale);

    // Binds the image (made again when its size or samples change) with the viewport over
    // all of it; returns its size.
    glm::ivec2 Bind(glm::ivec2 window, float scale, int samples);
    // The texture with this frame's picture: the multisampled image is resolved into it
    // first. 0 before the first Bind.
    unsigned Resolve();

private:
    void Make(glm::ivec2 size, glm::ivec2 window, int samples);
    void MakeColourTexture(glm::ivec2 size, bool sameAsWindow, bool multisampled);
    void Release();

    glm::ivec2 size_{0, 0}, window_{0, 0};
    int samples_ = 0;
    unsigned drawFramebuffer_ = 0, drawColour_ = 0, depth_ = 0;
    unsigned resolveFramebuffer_ = 0;
    unsigned colourTexture_ = 0;
};

}  // namespace furrow
