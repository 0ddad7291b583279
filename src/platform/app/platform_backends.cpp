/*
 * Assembles the systems for a run with or without a window. Both methods add the render system
 * before the UI system, because AttachRenderer needs it, and return plain pointers to systems
 * handed over to the world.
 */
#include "platform/app/platform_backends.h"

#include <memory>

#include "platform/input/system_info.h"
#include "platform/input/window_system.h"
#include "platform/render/gl_render_device.h"
#include "platform/render/null_render_device.h"
#include "platform/render/render_system.h"
#include "platform/scene/world.h"
#include "platform/ui/imgui_ui_backend.h"
#include "platform/ui/null_ui_renderer.h"
#include "platform/ui/ui_system.h"

namespace furrow {

PlatformBackends::Systems PlatformBackends::AddWindowed(World& world, int width, int height, Hud hud) {
    auto window = std::make_unique<WindowSystem>(width, height, "Furrow");
    // Window and device are both made before the world receives anything, so an exception from
    // either leaves the world as it was. The device needs the window's handle, hence the order.
    auto device = std::make_unique<GlRenderDevice>(window->sdlWindow());
    // Read now, because the device is moved into the render system below.
    const RenderDeviceInfo info = device->info();
    SystemInfo::SetGraphics(info.shaderLevel, info.memoryMB);
    Systems systems;
    // The render system goes before the window: the world lets its systems go last first.
    systems.window = world.AddSystem(std::move(window));
    systems.render = world.AddSystem(std::make_unique<RenderSystem>(std::move(device)));
    if (hud == Hud::Drawn) {
        systems.ui = world.AddSystem(std::make_unique<UiSystem>());
        systems.ui->AttachRenderer(*systems.render, std::make_unique<ImGuiUiBackend>());
    }
    return systems;
}

PlatformBackends::Systems PlatformBackends::AddHeadless(World& world, int width, int height, Hud hud) {
    // The window pointer stays null, which tells callers that the run is headless.
    Systems systems;
    systems.render = world.AddSystem(std::make_unique<RenderSystem>(std::make_unique<NullRenderDevice>(width, height)));
    if (hud == Hud::Drawn) {
        systems.ui = world.AddSystem(std::make_unique<UiSystem>());
        systems.ui->AttachRenderer(*systems.render, std::make_unique<NullUiRenderer>());
    }
    return systems;
}

}  // namespace furrow
