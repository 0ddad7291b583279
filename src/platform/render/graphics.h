#pragma once

namespace furrow {

class RenderTexture;
class Texture2D;

// Image copies on the GPU. Headless they do nothing and return false.
class Graphics {
public:
    // Draws src over the whole of dst (null: the active render target, else the window).
    static bool Blit(Texture2D& src, RenderTexture* dst);
    static bool Blit(RenderTexture& src, RenderTexture* dst);
};

}  // namespace furrow
