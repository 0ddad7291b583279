/*
 * Counts how often a camera that draws into a texture is really redrawn when drawEvery spaces its
 * images out. The render system is driven directly, one Render call per frame, with a device that
 * draws nothing and only counts; the world is never stepped.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/render/camera.h"
#include "platform/render/null_render_device.h"
#include "platform/render/render_system.h"
#include "platform/render/render_texture.h"
#include "platform/scene/world.h"

namespace furrow {
namespace {

// Counts the images drawn into textures.
class CountingDevice : public NullRenderDevice {
public:
    using NullRenderDevice::NullRenderDevice;
    // Cameras without a target texture are left out of the count.
    void DrawCamera(const Camera& camera, const Visible&, const std::vector<Light*>&, const ShadowMap&, RenderStats&) override {
        if (camera.targetTexture) ++textureImages;
    }
    int textureImages = 0;
};

TEST(TextureCameraIntervalTest, AMapCameraRedrawsEveryThirdFrameAndAtOnceWhenZoomed) {
    World world;
    auto owned = std::make_unique<CountingDevice>(1280, 720);
    // Taken before the move, since the render system owns the device from then on; it stays valid
    // as long as render does.
    CountingDevice* device = owned.get();
    RenderSystem render(std::move(owned));
    Camera* map = world.CreateGameObject("Map")->AddComponent<Camera>();
    map->orthographic = true;
    map->targetTexture = std::make_shared<RenderTexture>(64, 64);
    map->drawEvery = 3;
    for (int frame = 0; frame < 6; ++frame) render.Render();
    EXPECT_EQ(device->textureImages, 3) << "the first frame, then every third";
    map->orthographicSize *= 2.0f;
    render.Render();
    EXPECT_EQ(device->textureImages, 4) << "a zoom shows on the next frame";
    render.Render();
    // The zoom forces one image only, and the interval holds again afterwards.
    EXPECT_EQ(device->textureImages, 4);
    map->drawEvery = 1;
    render.Render();
    EXPECT_EQ(device->textureImages, 5) << "every frame again";
}

}  // namespace
}  // namespace furrow
