/*
 * Tracks one active target for the whole program as a pointer it does not own; destroying that
 * texture resets it to null, so no dangling target remains.
 */
#include "platform/render/render_texture.h"

#include <stdexcept>

namespace furrow {

namespace {
RenderTexture* g_active = nullptr;
}

RenderTexture::RenderTexture(int width, int height, bool depth) : width_(width), height_(height), depth_(depth) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("RenderTexture size must be positive");
}

RenderTexture::~RenderTexture() {
    if (g_active == this) g_active = nullptr;
}

RenderTexture* RenderTexture::active() { return g_active; }
void RenderTexture::SetActive(RenderTexture* target) { g_active = target; }

}  // namespace furrow
