// The three views of a real tractor drawn in a window on a private X server (skipped where
// Xvfb is not installed). FURROW_CAMERA_SHOTS=<folder> keeps the pictures for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "cameras/camera_controller.h"
#include "cameras/camera_touches.h"
#include "core/game_session.h"
#include "platform/content/prefab.h"
#include "platform/content/resources.h"
#include "platform/input/input.h"
#include "platform/physics/box_collider.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/quality_settings.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_system.h"
#include "platform/render/texture2d.h"
#include "platform/scene/world.h"
#include "support/window_test.h"
#include "support/temp_folders.h"
#include "vehicles/vehicle_cameras.h"

namespace furrow {
namespace {

constexpr int kWidth = 640, kHeight = 360;
constexpr float kDt = 1.0f / 60.0f;

// Runs the game in a real window and reads the pictures back from files. The base class supplies
// the world and the renderer; this class adds preferences in memory, clean touch input and a
// session that has started.
class ViewScreenshots : public testing::WindowTest {
protected:
    ViewScreenshots() : WindowTest(kWidth, kHeight) {}
    void SetUp() override {
        WindowTest::SetUp();
        // A skip in the base SetUp returns from that function only, so this one has to stop by
        // itself before it uses what the base would have made.
        if (IsSkipped()) return;
        // The current store, the input and the camera touches are shared by the whole program, so
        // what an earlier test left there must be replaced before the first frame.
        PrefsStore::SetCurrent(store_.get());
        Input::Reset();
        CameraTouches::Reset();
        // The game is running: the views follow smoothly.
        world->CreateGameObject("Session")->AddComponent<GameSession>()->started = true;
    }
    void TearDown() override {
        WindowTest::TearDown();
        // Must happen, since store_ dies with the fixture and the pointer would outlive it. It
        // comes after the base TearDown so that whatever runs there still finds the store.
        PrefsStore::SetCurrent(nullptr);
    }
    std::filesystem::path ShotFolder() const {
        const char* keep = std::getenv("FURROW_CAMERA_SHOTS");
        return keep ? std::filesystem::path(keep) : dir_.path();
    }
    void StepSeconds(float seconds) {
        // t adds up 1/60 in floats, so the number of frames can be one off from seconds * 60;
        // callers should not count on an exact number.
        for (float t = 0.0f; t < seconds; t += kDt) world->Step(kDt);
    }
    // Share of the picture's middle third that is neither sky nor ground: the vehicle.
    static float VehicleShareOfMiddle(const Texture2D& image, glm::vec3 ground) {
        int vehicle = 0, total = 0;
        // Every second pixel in each direction is enough: at 640 x 360 this samples x 213 to 425
        // and y 120 to 238, which is 107 * 60 = 6420 pixels.
        for (int y = image.height() / 3; y < 2 * image.height() / 3; y += 2) {
            for (int x = image.width() / 3; x < 2 * image.width() / 3; x += 2) {
                const glm::vec3 c(image.GetPixel(x, y));
                const bool sky = glm::distance(c, RenderSettings::skyColor) < 0.08f;
                // Grass is compared by the direction of its colour, so shaded grass at half
                // brightness still matches. The small addition keeps a black pixel from being
                // divided by a length of zero; black then becomes an even grey direction, about
                // 0.3 away from the grass, and counts as vehicle.
                const bool grass = glm::distance(glm::normalize(c + 1e-3f), glm::normalize(ground)) < 0.05f;
                vehicle += !sky && !grass;
                ++total;
            }
        }
        return static_cast<float>(vehicle) / static_cast<float>(total);
    }

    testing::TempDir dir_;
    std::unique_ptr<PrefsStore> store_ = PrefsStore::InMemory();
};

TEST_F(ViewScreenshots, EachViewShowsTheTractor) {
    const glm::vec3 grassColour(0.35f, 0.6f, 0.3f);
    GameObject* ground = world->CreateGameObject("Ground");
    // The box is 1 m high, so a centre at -0.5 puts its top at height 0, level with the grass
    // plane that is drawn.
    ground->transform().SetPosition({0.0f, -0.5f, 0.0f});
    ground->AddComponent<BoxCollider>()->size = glm::vec3(400.0f, 1.0f, 400.0f);
    GameObject* grass = world->CreateGameObject("Grass");
    auto* mesh = grass->AddComponent<MeshRenderer>();
    mesh->meshShape.shape = MeshKind::Plane;
    mesh->meshShape.size = {400.0f, 0.0f, 400.0f};
    mesh->material.color = glm::vec4(grassColour, 1.0f);

    GameObject* tractor = Resources::Load("Vehicles/tractor0")->Instantiate(*world, glm::vec3(0.0f, 0.3f, 0.0f),
                                                                            Transform::EulerToQuat({0.0f, 30.0f, 0.0f}));
    GameObject* rigObject = Resources::Load("Cameras/camera_rig")->Instantiate(*world);
    auto* rig = rigObject->GetComponent<CameraController>();
    ASSERT_NE(rig, nullptr);
    // The rig gets the vehicle's cameras before Initiate and UpdateTargets run; the two seconds
    // after them let the tractor come down from 0.3 m and the view settle.
    rig->veh_cameras = tractor->GetComponent<VehicleCameras>();
    rig->Initiate();
    rig->UpdateTargets();
    StepSeconds(2.0f);

    // Both arrays are indexed by curr_cam, so they must keep the controller's order of views and
    // grow with kViewCount.
    const char* names[] = {"exterior", "interior", "top"};
    const float vehicleShare[] = {0.1f, 0.1f, 0.03f};  // the top view sees the tractor small, from high up
    // Holds the raw pixels of each picture. Equal pictures fall together in a set, so a size of 3
    // at the end means that no two views drew the same image.
    std::set<std::vector<uint8_t>> pictures;
    for (int view = 0; view < CameraController::kViewCount; ++view) {
        SCOPED_TRACE(names[view]);
        ASSERT_EQ(rig->curr_cam, view);
        const std::filesystem::path file = ShotFolder() / (std::string("view_") + names[view] + ".png");
        ASSERT_TRUE(render->SaveScreenshot(file.string()));
        auto image = Texture2D::LoadFromFile(file.string());
        ASSERT_TRUE(image);
        EXPECT_GT(DistinctColours(*image), 20u) << "not a blank or flat picture";
        EXPECT_GT(VehicleShareOfMiddle(*image, grassColour), vehicleShare[view]) << "the tractor is in the middle of the picture";
        pictures.insert(image->rawData());
        rig->NextCamera();
        StepSeconds(1.0f);
    }
    EXPECT_EQ(pictures.size(), 3u);
}

}  // namespace
}  // namespace furrow
