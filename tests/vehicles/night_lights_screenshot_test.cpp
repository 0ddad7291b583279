// The tractor at night with its low beam on, drawn in a window on a private X server
// (skipped where Xvfb is not installed). FURROW_NIGHT_SHOT=<file> keeps the picture.
#include <gtest/gtest.h>

#include <cstdlib>

#include "cameras/camera_controller.h"
#include "platform/content/prefab.h"
#include "platform/content/resources.h"
#include "platform/input/input.h"
#include "platform/physics/box_collider.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/quality_settings.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_system.h"
#include "platform/render/texture2d.h"
#include "platform/scene/world.h"
#include "support/temp_folders.h"
#include "support/window_test.h"
#include "vehicles/vehicle.h"
#include "vehicles/vehicle_cameras.h"

namespace furrow {
namespace {

constexpr float kDt = 1.0f / 60.0f;

float Brightness(const Texture2D& image, int x0, int y0, int x1, int y1) {
    float sum = 0.0f;
    int n = 0;
    for (int y = y0; y < y1; y += 2) {
        for (int x = x0; x < x1; x += 2) {
            const glm::vec4 c = image.GetPixel(x, y);
            sum += (c.r + c.g + c.b) / 3.0f;
            ++n;
        }
    }
    return n ? sum / static_cast<float>(n) : 0.0f;
}

class NightLightsScreenshot : public testing::WindowTest {
protected:
    NightLightsScreenshot() : WindowTest(640, 360) {}
    void SetUp() override {
        WindowTest::SetUp();
        if (IsSkipped()) return;
        PrefsStore::SetCurrent(store_.get());
        Input::Reset();
    }
    void TearDown() override {
        WindowTest::TearDown();
        PrefsStore::SetCurrent(nullptr);
    }
    std::unique_ptr<PrefsStore> store_ = PrefsStore::InMemory();
};

TEST_F(NightLightsScreenshot, TheLowBeamLightsTheGroundAheadOfTheTractor) {
    // A moonless night: no sun, a black sky and only a trace of ambient light.
    auto night = [] {
        RenderSettings::sunIntensity = 0.0f;
        RenderSettings::ambientColor = glm::vec3(0.03f);
        RenderSettings::skyColor = glm::vec3(0.01f, 0.01f, 0.03f);
        RenderSettings::fogEnabled = false;
    };
    GameObject* ground = world->CreateGameObject("Ground");
    ground->transform().SetPosition({0.0f, -0.5f, 0.0f});
    ground->AddComponent<BoxCollider>()->size = glm::vec3(400.0f, 1.0f, 400.0f);
    auto* grass = world->CreateGameObject("Grass")->AddComponent<MeshRenderer>();
    grass->meshShape.shape = MeshKind::Plane;
    grass->meshShape.size = {400.0f, 0.0f, 400.0f};
    grass->material.color = glm::vec4(0.4f, 0.55f, 0.3f, 1.0f);

    GameObject* tractor = Resources::Load("Vehicles/tractor0")->Instantiate(*world, glm::vec3(0, 0.3f, 0), glm::quat(1, 0, 0, 0));
    auto* rig = Resources::Load("Cameras/camera_rig")->Instantiate(*world)->GetComponent<CameraController>();
    rig->veh_cameras = tractor->GetComponent<VehicleCameras>();
    rig->Initiate();
    rig->UpdateTargets();
    rig->FixedTopCamera();  // from above and behind: the ground ahead and behind both in view
    auto* vehicle = tractor->GetComponent<Vehicle>();
    auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            night();
            world->Step(kDt);
        }
    };
    run(5);
    vehicle->StartEngine();
    run(5);
    vehicle->HeadlightSwitch();  // off -> low beam
    run(90);
    ASSERT_EQ(vehicle->headlight_phase, 1);

    testing::TempDir dir;
    const char* keep = std::getenv("FURROW_NIGHT_SHOT");
    const std::string file = keep ? keep : (dir.path() / "night.png").string();
    ASSERT_TRUE(render->SaveScreenshot(file));
    auto image = Texture2D::LoadFromFile(file);
    ASSERT_TRUE(image);
    const int w = image->width(), h = image->height();
    // Rows count from the bottom. The top view looks forward and down on the tractor in
    // the middle: above it in the picture is the ground ahead, below it the ground behind.
    const float sky = Brightness(*image, 0, h - 20, w, h);
    const float ahead = Brightness(*image, w * 42 / 100, h / 2, w * 58 / 100, h * 68 / 100);
    const float behind = Brightness(*image, w * 42 / 100, h / 36, w * 58 / 100, h / 5);
    EXPECT_LT(sky, 0.1f) << "night is dark";
    EXPECT_GT(ahead, behind + 0.05f) << "the beam lights the ground ahead (" << ahead << " vs " << behind << ")";
}

}  // namespace
}  // namespace furrow
