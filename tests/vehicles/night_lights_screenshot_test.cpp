// The tractor at night with its low beam on, drawn in a window on a private X server
// (skipped where Xvfb is not installed). FURROW_NIGHT_SHOT=<file> keeps the picture.
#include <gtest/gtest.h>

#include <cstdlib>

#include "cameras/camera_controller.h"
#include "platform/content/prefab.h"
#include "platform/content/resources.h"
#include "platform/input/input.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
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
    const float beside = Brightness(*image, 0, h - 20, w / 5, h);  // far ahead, to the left of the beam
    const float ahead = Brightness(*image, w * 42 / 100, h / 2, w * 58 / 100, h * 68 / 100);
    const float behind = Brightness(*image, w * 42 / 100, h / 36, w * 58 / 100, h / 5);
    EXPECT_LT(beside, 0.1f) << "night is dark";
    EXPECT_GT(ahead, behind + 0.05f) << "the beam lights the ground ahead (" << ahead << " vs " << behind << ")";
}

// The tractor on a grey plain on a moonless night, seen straight down by a long narrow map
// camera: a picture row is a distance along the road ahead of and behind the tractor.
class HeadlightReach : public testing::WindowTest {
protected:
    static constexpr int kWidth = 120, kHeight = 720;
    static constexpr float kNearZ = -25.0f, kFarZ = 135.0f;  // metres of road in the picture
    HeadlightReach() : WindowTest(kWidth, kHeight) {}
    void SetUp() override {
        WindowTest::SetUp();
        if (IsSkipped()) return;
        PrefsStore::SetCurrent(store_.get());
        Input::Reset();
        ground_ = AddMesh(MeshKind::Plane, {60.0f, 0.0f, 400.0f}, {0.0f, 0.0f, 0.0f}, glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
        GameObject* floor = world->CreateGameObject("Floor");
        floor->transform().SetPosition({0.0f, -0.5f, 0.0f});
        floor->AddComponent<BoxCollider>()->size = glm::vec3(60.0f, 1.0f, 400.0f);
        GameObject* eye = world->CreateGameObject("Above");
        eye->transform().SetPosition({0.0f, 60.0f, (kNearZ + kFarZ) * 0.5f});
        eye->transform().SetEulerAngles({90.0f, 0.0f, 0.0f});  // down, with the road's +z up the picture
        auto* camera = eye->AddComponent<Camera>();
        camera->isMain = true;
        camera->orthographic = true;
        camera->orthographicSize = (kFarZ - kNearZ) * 0.5f;
        camera->farClipPlane = 200.0f;
        tractor_ = Resources::Load("Vehicles/tractor0")->Instantiate(*world, glm::vec3(0, 0.3f, 0), glm::quat(1, 0, 0, 0))
                       ->GetComponent<Vehicle>();
    }
    void TearDown() override {
        WindowTest::TearDown();
        PrefsStore::SetCurrent(nullptr);
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            RenderSettings::sunIntensity = 0.0f;
            RenderSettings::moonColor = glm::vec3(0.0f);
            RenderSettings::ambientColor = glm::vec3(0.03f);
            RenderSettings::fogEnabled = false;
            world->Step(kDt);
        }
    }
    // The road's brightness at `z` metres along it, the tractor's middle at 0.
    static float RoadAt(const Texture2D& image, float z) {
        float sum = 0.0f;
        for (int x = kWidth / 2 - 6; x < kWidth / 2 + 6; ++x) {
            const glm::vec3 c = At(image, x, Row(z));
            sum += (c.r + c.g + c.b) / 3.0f;
        }
        return sum / 12.0f;
    }
    // Its blue alone: the white of the headlights without the red of the brake lamps.
    static float RoadBlueAt(const Texture2D& image, float z) {
        float sum = 0.0f;
        for (int x = kWidth / 2 - 6; x < kWidth / 2 + 6; ++x) sum += At(image, x, Row(z)).b;
        return sum / 12.0f;
    }
    static int Row(float z) { return static_cast<int>((kFarZ - z) / (kFarZ - kNearZ) * kHeight); }
    std::unique_ptr<PrefsStore> store_ = PrefsStore::InMemory();
    MeshRenderer* ground_ = nullptr;
    Vehicle* tractor_ = nullptr;
};

TEST_F(HeadlightReach, TheLowBeamLightsAboutFortyMetresTheHighBeamAboutAHundredAndNothingBehind) {
    Run(5);
    tractor_->StartEngine();
    Run(5);
    const float nose = 2.2f, tail = -2.2f;  // the tractor's ends, near enough
    auto dark = Shot();
    ASSERT_TRUE(dark);
    const float unlit = RoadAt(*dark, nose + 30.0f), unlitBlue = RoadBlueAt(*dark, nose + 30.0f);
    struct Phase {
        int phase;
        float lit, unlitFrom;  // metres ahead of the nose
    } phases[] = {{1, 38.0f, 60.0f}, {2, 95.0f, 135.0f}};
    const char* keep = std::getenv("FURROW_NIGHT_SHOT");
    for (const Phase& p : phases) {
        tractor_->Headlights(p.phase);
        Run(3);
        auto image = Shot();
        ASSERT_TRUE(image);
        if (keep) render->SaveScreenshot(std::string(keep) + ".reach" + std::to_string(p.phase) + ".png");
        EXPECT_GT(RoadAt(*image, nose + p.lit), unlit + 0.04f) << "phase " << p.phase << " lights the road " << p.lit << " m ahead";
        EXPECT_LT(RoadAt(*image, nose + p.unlitFrom), unlit + 0.02f) << "phase " << p.phase << " ends before " << p.unlitFrom << " m";
        for (float behind : {1.0f, 3.0f, 6.0f, 12.0f}) {
            EXPECT_LT(RoadBlueAt(*image, tail - behind), unlitBlue + 0.01f)
                << "phase " << p.phase << ": no headlight " << behind << " m behind";
        }
    }
}

}  // namespace
}  // namespace furrow
