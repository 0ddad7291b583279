#pragma once
#include "platform/render/gl_copy.h"

namespace furrow {

class ShadowMap;

// A shadow map's depth texture and framebuffer on the GPU. Renderer internal.
class GlShadowTarget : public GlCopy {
public:
    using GlCopy::GlCopy;
    ~GlShadowTarget() override;

    static GlShadowTarget& Of(const ShadowMap& map, uint64_t device);

    // Binds the framebuffer (made on first use, or again at a new size) with its depth
    // cleared, ready for the casters.
    void BeginCasters(int size);
    // 0 until the casters were first drawn.
    unsigned texture() const { return texture_; }

private:
    void Release();
    unsigned framebuffer_ = 0, texture_ = 0;
    int size_ = 0;
};

}  // namespace furrow
