// The headless twin of the render device: the same frame runs, only the pixels are missing.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/app/platform_backends.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_device.h"
#include "platform/render/render_system.h"
#include "platform/render/render_texture.h"
#include "platform/render/texture2d.h"
#include "platform/scene/world.h"
#include "platform/ui/texture_widget.h"
#include "platform/ui/ui_draw_list.h"
#include "platform/ui/ui_system.h"
#include "support/temp_folders.h"

namespace furrow {
namespace {

// Sets up a headless world in which a mirror camera renders to its own texture instead of the
// screen. Nothing is drawn until a test calls world.Step, so each test can look at the state
// before the first frame.
class NullDeviceTest : public ::testing::Test {
protected:
    NullDeviceTest() {
        systems = PlatformBackends::AddHeadless(world, 1280, 720);
        GameObject* go = world.CreateGameObject("MirrorCamera");
        // Six units back and two up from the box, which stays at the origin, so the unrotated
        // camera has it in view.
        go->transform().SetPosition({0, 2, -6});
        mirror = go->AddComponent<Camera>();
        mirror->targetTexture = std::make_shared<RenderTexture>(64, 32);
        auto* box = world.CreateGameObject("Box")->AddComponent<MeshRenderer>();
        box->meshShape.shape = MeshKind::Box;
    }

    World world;
    PlatformBackends::Systems systems;
    Camera* mirror = nullptr;
};

TEST_F(NullDeviceTest, TheFrameRunsWithTheScreenSizeButNoPixels) {
    // Headless means there is no window, while render and ui still exist. The checks are fatal
    // because both are dereferenced below.
    ASSERT_EQ(systems.window, nullptr);
    ASSERT_NE(systems.render, nullptr);
    ASSERT_NE(systems.ui, nullptr);
    RenderDevice& device = systems.render->device();
    EXPECT_EQ(device.screenSize(), glm::ivec2(1280, 720));
    // The scale is the screen width over a 1920 wide layout, here two thirds.
    EXPECT_EQ(systems.ui->canvasScale(), 1280.0f / 1920.0f) << "the HUD lays out on the headless screen";
    EXPECT_FALSE(mirror->targetTexture->drawn());
    world.Step(1.0f / 60.0f);
    EXPECT_TRUE(mirror->targetTexture->drawn()) << "its camera drew into it, headless as in a window";
    EXPECT_TRUE(systems.render->CollectVisible(*mirror).Contains(world.Find("Box")->GetComponent<MeshRenderer>()));

    testing::TempDir dir;
    const auto shot = dir.path() / "shot.png";
    // Without pixels the call must report failure and also leave no empty file behind.
    EXPECT_FALSE(systems.render->SaveScreenshot(shot.string()));
    EXPECT_FALSE(std::filesystem::exists(shot));

    Texture2D texture(4, 4);
    texture.SetPixel(1, 1, {1, 0, 0, 1});
    // Taken before Blit and ReadPixels, so the comparison further down covers both calls.
    const auto pixels = texture.rawData();
    EXPECT_FALSE(Graphics::Blit(texture, mirror->targetTexture.get()));
    // ReadPixels takes no source argument; it depends on the active target, which is set here so
    // that the failure comes from the missing pixels and not from a missing target.
    RenderTexture::SetActive(mirror->targetTexture.get());
    EXPECT_FALSE(texture.ReadPixels(0, 0, 4, 4, 0, 0));
    // The active target is set through a static call and is not tied to this fixture, so it is
    // cleared before the texture goes away.
    RenderTexture::SetActive(nullptr);
    EXPECT_EQ(texture.rawData(), pixels) << "nothing read, nothing changed";
    EXPECT_EQ(device.NativeTexture(texture), 0u);
}

// A mirror's widget shows its placeholder colour until the mirror's camera has drawn into
// the texture, then the image: the same draw list headless and in a window.
TEST_F(NullDeviceTest, AMirrorWidgetShowsItsImageOnceItsCameraDrew) {
    auto* widget = world.CreateGameObject("Mirror")->AddComponent<TextureWidget>();
    widget->SetRenderTexture(mirror->targetTexture);
    // Collects into a fresh list each time, so the first command reflects the widget's present
    // state. at(0) throws if the widget emitted nothing.
    auto kind = [&] {
        UiDrawList list;
        widget->CollectDraw(list);
        return list.commands().at(0).kind;
    };
    EXPECT_EQ(kind(), UiDrawCommand::Kind::Rect);
    // Switched off before the first frame, so a full step passes without the texture being drawn;
    // a widget that merely waited for a frame would fail the next check.
    mirror->SetEnabled(false);
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(kind(), UiDrawCommand::Kind::Rect) << "a camera that is off draws nothing";
    mirror->SetEnabled(true);
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(kind(), UiDrawCommand::Kind::Image);
}

}  // namespace
}  // namespace furrow
