#include <gtest/gtest.h>

#include "platform/content/resources.h"
#include "platform/render/camera.h"
#include "platform/render/chunked_batch.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/null_render_device.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_system.h"
#include "platform/render/texture2d.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"

namespace furrow {
namespace {

// The showcase is the renderer's reference scene: its content must load and its numbers
// must be what the frame-rate figures are measured on.
TEST(ShowcaseSceneTest, LoadsHeadlessWithItsFieldsMeshesLightsAndCulling) {
    World world;
    RenderSystem* render = world.AddSystem(std::make_unique<RenderSystem>(std::make_unique<NullRenderDevice>(1280, 720)));
    world.sceneManager().LoadScene("Showcase");
    for (int i = 0; i < 30; ++i) world.Step(1.0f / 60.0f);

    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    const auto fields = world.FindObjectsOfType<ChunkedBatch>();
    ASSERT_EQ(fields.size(), 13u);
    int plants = 0;
    for (auto* f : fields) plants += f->instanceCount();
    EXPECT_EQ(plants, 13 * 40 * 39);
    EXPECT_EQ(world.FindObjectsOfType<MeshRenderer>().size(), 51u);  // 50 meshes and the ground
    EXPECT_EQ(world.FindObjectsOfType<Light>().size(), 6u);
    EXPECT_GT(world.FindObjectsOfType<ParticleSystem>().at(0)->particleCount(), 0);
    auto* ground = world.Find("Ground")->GetComponent<MeshRenderer>();
    ASSERT_TRUE(ground->material.GetTexture("_Control"));
    EXPECT_EQ(ground->material.GetTexture("_Control")->width(), 256);

    // Only the plants within the vegetation distance are drawn.
    const VisibleSet visible = render->CollectVisible(*camera);
    EXPECT_GT(visible.plantCount(), 1000);
    EXPECT_LT(visible.plantCount(), 4000);
    camera->layerCullDistances[9] = 0.0f;
    EXPECT_GT(render->CollectVisible(*camera).plantCount(), visible.plantCount());
}

}  // namespace
}  // namespace furrow
