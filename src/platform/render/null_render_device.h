#pragma once
#include "platform/render/render_device.h"

namespace furrow {

// The headless twin: takes every frame and every image call and draws nothing, so the
// render system, the cameras and the resources run exactly as in a window (it never asks
// what a camera sees: with no pixels to make, culling would be wasted). It has a screen
// size (the HUD lays out on it) but no pixels: reads and copies report false.
class NullRenderDevice : public RenderDevice {
public:
    NullRenderDevice(int width, int height);

    const char* name() const override { return "null"; }
    RenderDeviceInfo info() const override { return {"no drawing (headless)", 0, 0, false}; }
    glm::ivec2 screenSize() const override { return size_; }
    int shadowMapSize() const override { return kShadowMapSize; }
    void SetVSync(bool) override {}
    void SetTargetFrameRate(int) override {}

    void BeginFrame() override {}
    void DrawShadowMap(ShadowMap&, const Casters&, RenderStats&) override {}
    void DrawCamera(const Camera&, const Visible&, const std::vector<Light*>&, const ShadowMap&, RenderStats&) override {}
    void EndScene() override {}
    void Present() override {}

    bool Blit(Texture2D&, RenderTexture*) override { return false; }
    bool Blit(RenderTexture&, RenderTexture*) override { return false; }
    bool ReadPixels(RenderTexture*, glm::ivec4, std::vector<uint8_t>&) override { return false; }
    uintptr_t NativeTexture(Texture2D&) override { return 0; }
    uintptr_t NativeTexture(RenderTexture&) override { return 0; }

private:
    // What a graphics card gets, so a shadow view is framed as it would be in a window.
    static constexpr int kShadowMapSize = 2048;
    glm::ivec2 size_;
};

}  // namespace furrow
