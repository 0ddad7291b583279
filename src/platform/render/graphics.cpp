/*
 * Forwards image copies and pixel reads to the render device of the current world. Every call
 * looks the device up afresh, so nothing is cached when the world changes, and a missing world or
 * render system ends in false.
 */
#include "platform/render/graphics.h"

#include "platform/render/render_device.h"
#include "platform/render/render_system.h"
#include "platform/render/render_texture.h"
#include "platform/scene/world.h"

namespace furrow {

RenderDevice* Graphics::device() {
    World* world = World::Current();
    RenderSystem* render = world ? world->GetSystem<RenderSystem>() : nullptr;
    return render ? &render->device() : nullptr;
}

bool Graphics::Blit(Texture2D& src, RenderTexture* dst) {
    RenderDevice* d = device();
    // An explicit destination wins; the active render target is asked for only when dst is null.
    return d && d->Blit(src, dst ? dst : RenderTexture::active());
}

bool Graphics::Blit(RenderTexture& src, RenderTexture* dst) {
    RenderDevice* d = device();
    return d && d->Blit(src, dst ? dst : RenderTexture::active());
}

bool Graphics::ReadPixels(glm::ivec4 rect, std::vector<uint8_t>& rgba) {
    RenderDevice* d = device();
    return d && d->ReadPixels(RenderTexture::active(), rect, rgba);
}

}  // namespace furrow
