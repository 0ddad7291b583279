#pragma once
#include <memory>

namespace furrow {

class GlProgram;

// Draws a texture over the whole of the bound framebuffer as one rectangle: two triangles
// that a software rasteriser recognises as a rectangle, which it copies or scales on its fast
// path (one big triangle would take the general one). Renderer internal; needs the device's
// context.
class GlBlitter {
public:
    GlBlitter();
    ~GlBlitter();
    GlBlitter(const GlBlitter&) = delete;
    GlBlitter& operator=(const GlBlitter&) = delete;

    // False when the program does not build or GL reports an error.
    bool Draw(unsigned texture);

private:
    std::unique_ptr<GlProgram> program_;
    unsigned vao_ = 0;
};

}  // namespace furrow
