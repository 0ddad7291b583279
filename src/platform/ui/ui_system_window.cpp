// The windowed half of the UiSystem: hooking the ImGui drawing into the render system.
#include <memory>

#include "platform/render/render_system.h"
#include "platform/ui/imgui_ui_backend.h"
#include "platform/ui/ui_system.h"

namespace furrow {

void UiSystem::AttachWindow(RenderSystem& render) {
    if (backend_ || !render.windowed()) return;
    backend_ = std::make_unique<ImGuiUiBackend>(render.sdlWindow(), render.glContext());
    SetScreenSize(render.windowWidth(), render.windowHeight());
    // The render system may outlive this system; its callbacks then do nothing.
    std::weak_ptr<bool> alive = alive_;
    render.AddEventListener([this, alive](const void* event) {
        return !alive.expired() && backend_ && backend_->HandleEvent(event);
    });
    render.AddOverlay([this, alive](int width, int height) {
        if (alive.expired() || !backend_) return;
        SetScreenSize(width, height);
        backend_->Draw(BuildDrawList(), canvasScale_);
    });
}

}  // namespace furrow
