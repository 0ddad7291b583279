#pragma once
#include "platform/render/gl_copy.h"

namespace furrow {

class RenderTexture;

// A render texture's framebuffer on the GPU: a colour texture and, when asked for, a depth
// buffer. Renderer internal.
class GlRenderTarget : public GlCopy {
public:
    using GlCopy::GlCopy;
    ~GlRenderTarget() override;

    static GlRenderTarget& Of(const RenderTexture& texture, uint64_t device);

    // Binds the framebuffer (made on first use) with the viewport over all of it; false when
    // the driver cannot make it.
    bool Bind(const RenderTexture& texture);
    unsigned colourTexture() const { return colour_; }

private:
    void Release();
    unsigned framebuffer_ = 0, colour_ = 0, depth_ = 0;
};

}  // namespace furrow
