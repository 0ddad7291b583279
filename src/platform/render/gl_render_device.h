#pragma once
#include <memory>

#include "platform/render/render_device.h"

struct SDL_Window;

namespace furrow {

class GlBlitter;
class GlContext;
class GlRenderer;
class GlSceneImage;

// The render device of a window: OpenGL 3.3 core on the game's SDL window (which must outlive
// the device). Screen cameras draw into a 3-D image at the quality's render scale (and with
// MSAA when it is on), which EndScene puts on the window; Present swaps it in.
class GlRenderDevice : public RenderDevice {
public:
    // Throws std::runtime_error when no OpenGL 3.3 core context can be made on the window.
    explicit GlRenderDevice(SDL_Window* window);
    ~GlRenderDevice() override;

    const char* name() const override { return "OpenGL"; }
    RenderDeviceInfo info() const override;
    glm::ivec2 screenSize() const override;
    int shadowMapSize() const override;
    void SetVSync(bool on) override;
    void SetTargetFrameRate(int fps) override { targetFrameRate_ = fps; }

    void BeginFrame() override;
    void DrawShadowMap(ShadowMap& map, const Casters& casters, RenderStats& stats) override;
    void DrawCamera(const Camera& camera, const Visible& visible, const std::vector<Light*>& lights,
                    const ShadowMap& shadows, RenderStats& stats) override;
    void EndScene() override;
    void Present() override;

    bool Blit(Texture2D& source, RenderTexture* destination) override;
    bool Blit(RenderTexture& source, RenderTexture* destination) override;
    bool ReadPixels(RenderTexture* source, glm::ivec4 rect, std::vector<uint8_t>& rgba) override;
    uintptr_t NativeTexture(Texture2D& texture) override;
    uintptr_t NativeTexture(RenderTexture& texture) override;

private:
    // Binds the texture's framebuffer, or the window's when null (keeping the viewport).
    bool BindTarget(RenderTexture* target);
    bool DrawImage(unsigned texture, RenderTexture* destination);
    void BindSceneImage();
    // Sleeps for what is left of this frame's share of the target frame rate.
    void HoldFrameRate();

    std::unique_ptr<GlContext> context_;  // first in, last out: the rest needs it
    std::unique_ptr<GlRenderer> renderer_;
    std::unique_ptr<GlBlitter> blitter_;
    std::unique_ptr<GlSceneImage> sceneImage_;
    glm::ivec2 screen_{1, 1};
    glm::ivec2 sceneSize_{1, 1};
    bool sceneBound_ = false;
    int targetFrameRate_ = 0;
    double nextFrameAt_ = 0.0;
};

}  // namespace furrow
