// The drawing half of the UiSystem: its renderer hooked into the render system's overlays.
#include <memory>

#include "platform/render/render_system.h"
#include "platform/ui/ui_renderer.h"
#include "platform/ui/ui_system.h"

namespace furrow {

void UiSystem::AttachRenderer(RenderSystem& render, std::unique_ptr<UiRenderer> renderer) {
    const bool hooked = renderer_ != nullptr;
    renderer_ = std::move(renderer);
    SetScreenSize(render.screenWidth(), render.screenHeight());
    if (hooked) return;  // the overlay is there already and draws with the new renderer
    // The render system may outlive this system; its overlay then does nothing.
    std::weak_ptr<bool> alive = alive_;
    render.AddOverlay([this, alive](RenderDevice& device, int width, int height) {
        if (alive.expired()) return;
        SetScreenSize(width, height);
        renderer_->Draw(device, FrameDrawList(), canvasScale_, width, height);
    });
}

}  // namespace furrow
