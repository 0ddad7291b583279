#pragma once
#include "platform/render/gl_copy.h"

namespace furrow {

class Texture2D;

// A texture's image on the GPU, re-sent when the texture's version changed (only the pixels
// when the size is the same). Renderer internal.
class GlTexture : public GlCopy {
public:
    using GlCopy::GlCopy;
    ~GlTexture() override;

    static GlTexture& Of(const Texture2D& texture, uint64_t device);

    // The GL name, with the pixels and sampling sent first when the texture changed.
    unsigned Upload(const Texture2D& texture);

private:
    unsigned name_ = 0;
    int width_ = 0, height_ = 0;
    uint64_t version_ = ~0ull;
};

}  // namespace furrow
