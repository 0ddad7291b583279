#pragma once

namespace furrow {

class RenderSystem;
class UiSystem;
class WindowSystem;
class World;

// Chooses the platform's backends for a run and adds their systems to the world, window
// first (its events are the frame's first input): a window with the OpenGL render device and
// the HUD drawn by Dear ImGui, or the headless twins, the null render device and the HUD's
// null renderer. The game above sees the same systems either way.
class PlatformBackends {
public:
    struct Systems {
        WindowSystem* window = nullptr;  // null headless
        RenderSystem* render = nullptr;
        UiSystem* ui = nullptr;          // null when added without a HUD
    };
    enum class Hud { Drawn, None };

    // Throws std::runtime_error, adding nothing, when no window or OpenGL 3.3 core context
    // can be made. Tells SystemInfo what the graphics device offers.
    static Systems AddWindowed(World& world, int width, int height, Hud hud = Hud::Drawn);
    static Systems AddHeadless(World& world, int width, int height, Hud hud = Hud::Drawn);
};

}  // namespace furrow
