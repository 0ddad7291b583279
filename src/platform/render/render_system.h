#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/render_stats.h"
#include "platform/render/shadow_map.h"
#include "platform/render/visible_set.h"
#include "platform/scene/world_system.h"

namespace furrow {

class Camera;
class GlRenderer;
class InputDevices;
class Light;
class Window;

// Draws the world: every enabled camera (render-texture cameras first, then the screen
// cameras, each group by depth), the 3-D image at the quality's render scale, then the
// overlays (the HUD) at full window resolution. Headless it is a null twin: components keep
// their state and simulate (particles, animation), nothing is drawn and no window is opened.
class RenderSystem : public WorldSystem {
public:
    // windowed=false gives the headless twin. Throws std::runtime_error when a window or an
    // OpenGL 3.3 core context cannot be made.
    static std::unique_ptr<RenderSystem> Create(bool windowed, int width, int height);
    ~RenderSystem() override;

    bool windowed() const { return window_ != nullptr; }
    // True once the player closed the window.
    bool quitRequested() const;

    // ---- the seam for the UI backend (null/ignored headless) ----
    // SDL_Window* and SDL_GLContext, as opaque pointers.
    void* sdlWindow() const;
    void* glContext() const;
    // Called with every SDL_Event (as const SDL_Event*) before the game's input sees it;
    // return true to consume it (e.g. the HUD wants the mouse).
    void AddEventListener(std::function<bool(const void* sdlEvent)> listener);
    // Called after the 3-D image is on screen, with the window's framebuffer bound at full
    // window size, before the screenshot and the swap. A screenshot draws the overlays once
    // more, so an overlay should draw what it prepared rather than advance its own state.
    void AddOverlay(std::function<void(int windowWidth, int windowHeight)> draw);

    // ---- window ----
    int windowWidth() const;
    int windowHeight() const;
    void SetFullscreen(bool fullscreen);
    bool fullscreen() const;
    void SetVSync(bool on);
    // Frames per second the loop is held to by sleeping in EndFrame; 0 = unlimited.
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    int targetFrameRate() const { return targetFrameRate_; }

    // What the camera would draw this frame, after layer masks, per-layer cull distances and
    // the view frustum. The GL path draws exactly this list.
    VisibleSet CollectVisible(const Camera& camera) const;

    // Draws the current state once more (cameras and overlays) and writes it as a PNG.
    // Windowed only; false headless or when the file cannot be written.
    bool SaveScreenshot(const std::string& path);

    // Counts of the last rendered frame.
    const RenderStats& lastFrameStats() const { return stats_; }
    // Whether PollInput also advances Input to the new frame (Input::BeginFrame) after
    // feeding the devices' events. On by default in the window; headless the script does it.
    void SetAdvancesInputFrame(bool on) { advancesInputFrame_ = on; }

    void PollInput() override;
    void LateFrame() override;
    void Render() override;
    void EndFrame() override;

private:
    RenderSystem();
    void DrawFrame();
    // The frame's shadow map, when the weather and the quality level both ask for one.
    ShadowMap::View DrawShadows(const std::vector<Camera*>& cameras, const std::vector<Light*>& lights);

    std::unique_ptr<Window> window_;
    std::unique_ptr<GlRenderer> renderer_;
    std::unique_ptr<InputDevices> devices_;
    std::vector<std::function<void(int, int)>> overlays_;
    RenderStats stats_;
    bool advancesInputFrame_ = true;
    int headlessWidth_ = 1280;
    int headlessHeight_ = 720;
    int targetFrameRate_ = 0;
    double frameStartSeconds_ = 0.0;
};

}  // namespace furrow
