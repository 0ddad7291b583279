#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace furrow {

class RenderDevice;
class RenderTexture;
class Texture2D;

// Image copies on the current world's render device. Headless, or without a world that
// renders, they do nothing and return false.
class Graphics {
public:
    // Draws src over the whole of dst (null: the active render target, else the screen).
    static bool Blit(Texture2D& src, RenderTexture* dst);
    static bool Blit(RenderTexture& src, RenderTexture* dst);
    // The RGBA8 pixels of a rectangle (x, y, width, height) of the active render target
    // (RenderTexture::active(), else the screen), rows from the bottom.
    static bool ReadPixels(glm::ivec4 rect, std::vector<uint8_t>& rgba);
    // The render device of the current world, or null.
    static RenderDevice* device();
};

}  // namespace furrow
