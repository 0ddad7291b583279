// The machines' models as a player sees them, drawn in a window on a private X server
// (skipped where Xvfb is not installed): each from its four sides and from the driver's
// seat, and tractor0's lamps at night. FURROW_MODEL_SHOTS=<folder> keeps the pictures for a
// look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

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
#include "platform/render/render_settings.h"
#include "platform/render/texture2d.h"
#include "platform/scene/world.h"
#include "support/temp_folders.h"
#include "support/window_test.h"
#include "vehicles/vehicle.h"
#include "vehicles/vehicle_cameras.h"

namespace furrow {
namespace {

// Renders one machine on a grass field and judges the picture by measuring pixels, with no stored
// picture to compare against. SetUp builds the scene, hooks the camera rig to the machine and lets
// it settle; a test then places the camera, steps the world and calls Picture, which saves the
// frame and reads it back. ScreenPoint projects with the camera as it stands, so the camera must
// not move between a picture and the lookups made for it.
constexpr int kWidth = 800, kHeight = 450;
constexpr float kDt = 1.0f / 60.0f;
const glm::vec3 kGrass(0.35f, 0.6f, 0.3f);

class ModelScreenshots : public testing::WindowTest {
protected:
    ModelScreenshots() : WindowTest(kWidth, kHeight) {}
    // SetUp calls this, not the constructor, where the derived class's override could not be
    // reached yet.
    virtual std::string Machine() const = 0;
    void SetUp() override {
        WindowTest::SetUp();
        // A skip in the base SetUp returns only from that method, so this one has to stop by
        // itself before it touches the world.
        if (IsSkipped()) return;
        PrefsStore::SetCurrent(store_.get());
        Input::Reset();
        CameraTouches::Reset();
        // The game is running: the views follow smoothly.
        world->CreateGameObject("Session")->AddComponent<GameSession>()->started = true;
        GameObject* ground = world->CreateGameObject("Ground");
        // The box is 1 m high and centred at -0.5, so its top lies at y = 0, level with the plane
        // that is drawn.
        ground->transform().SetPosition({0.0f, -0.5f, 0.0f});
        ground->AddComponent<BoxCollider>()->size = glm::vec3(400.0f, 1.0f, 400.0f);
        auto* grass = world->CreateGameObject("Grass")->AddComponent<MeshRenderer>();
        grass->meshShape.shape = MeshKind::Plane;
        grass->meshShape.size = {400.0f, 0.0f, 400.0f};
        grass->material.color = glm::vec4(kGrass, 1.0f);
        tractor_ = Resources::Load("Vehicles/" + Machine())->Instantiate(*world, glm::vec3(0.0f, 0.3f, 0.0f), glm::quat(1, 0, 0, 0));
        rig_ = Resources::Load("Cameras/camera_rig")->Instantiate(*world)->GetComponent<CameraController>();
        rig_->veh_cameras = tractor_->GetComponent<VehicleCameras>();
        rig_->Initiate();
        rig_->UpdateTargets();
        Step(2.0f);  // lands and settles on its springs
    }
    void TearDown() override {
        // The base tears down while the store is still current; the raw pointer is cleared
        // afterwards, before store_ is destroyed with the fixture.
        WindowTest::TearDown();
        PrefsStore::SetCurrent(nullptr);
    }
    void Step(float seconds) {
        // Runs whole frames until the time is used up: Step(kDt) is exactly one, Step(2.0f) about
        // 120.
        for (float t = 0.0f; t < seconds; t += kDt) world->Step(kDt);
    }
    std::shared_ptr<Texture2D> Picture(const std::string& name) {
        const char* keep = std::getenv("FURROW_MODEL_SHOTS");
        const std::filesystem::path file = (keep ? std::filesystem::path(keep) : dir_.path()) / (Machine() + "_" + name + ".png");
        // A fatal assertion cannot be used in a function that returns a value, so callers check
        // the returned image themselves.
        EXPECT_TRUE(render->SaveScreenshot(file.string()));
        return Texture2D::LoadFromFile(file.string());
    }
    // Share of the picture's middle that is neither sky nor grass: the machine.
    static float MachineShareOfMiddle(const Texture2D& image) {
        int machine = 0, total = 0;
        // Every third pixel of the central half each way: at 800 x 450, x from 200 up to 600 and y
        // from 112 up to 337.
        for (int y = image.height() / 4; y < 3 * image.height() / 4; y += 3) {
            for (int x = image.width() / 4; x < 3 * image.width() / 4; x += 3) {
                const glm::vec3 c(image.GetPixel(x, y));
                const bool sky = glm::distance(c, RenderSettings::skyColor) < 0.15f;
                // Normalising takes out the brightness, so shaded grass is still grass. The small
                // offset keeps a black pixel from being a zero vector; it becomes a neutral grey,
                // about 0.3 away from the grass.
                const bool grass = glm::distance(glm::normalize(c + 1e-3f), glm::normalize(kGrass)) < 0.05f;
                machine += !sky && !grass;
                ++total;
            }
        }
        return static_cast<float>(machine) / static_cast<float>(total);
    }
    // Share of the pixels within `radius` of a screen point (y down) that are dark.
    static float DarkShareAround(const Texture2D& image, glm::vec3 at, int radius) {
        int dark = 0, total = 0;
        // A square, not a circle: radius 12 covers 25 x 25 = 625 pixels. Grey counts as dark up to
        // about 0.17 per channel, since 0.17 * sqrt(3) is just under 0.3.
        for (int y = static_cast<int>(at.y) - radius; y <= static_cast<int>(at.y) + radius; ++y) {
            for (int x = static_cast<int>(at.x) - radius; x <= static_cast<int>(at.x) + radius; ++x) {
                dark += glm::length(At(image, x, y)) < 0.3f;
                ++total;
            }
        }
        return static_cast<float>(dark) / static_cast<float>(total);
    }
    glm::vec3 ScreenPoint(const glm::vec3& world) const {
        return Camera::main()->WorldToScreenPoint(world, kWidth, kHeight);
    }
    // A missing node fails the test but yields the origin, so the caller goes on without a null
    // pointer.
    glm::vec3 NodePosition(const std::string& path) const {
        Transform* t = tractor_->transform().Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t ? t->position() : glm::vec3(0.0f);
    }

    testing::TempDir dir_;
    std::unique_ptr<PrefsStore> store_ = PrefsStore::InMemory();
    GameObject* tractor_ = nullptr;
    CameraController* rig_ = nullptr;
};

// Each modelled self-propelled machine.
class EachMachine : public ModelScreenshots, public ::testing::WithParamInterface<std::string> {
protected:
    std::string Machine() const override { return GetParam(); }
};

class Tractor0 : public ModelScreenshots {
protected:
    std::string Machine() const override { return "tractor0"; }
};

// The last argument names each case after its machine, so a failure ends in /truck0 and not in a
// bare index.
INSTANTIATE_TEST_SUITE_P(Models, EachMachine,
                         ::testing::Values("tractor0", "tractor1", "tractor2", "tractor3", "tractor4", "tractor5", "combina0",
                                           "combina1", "truck0", "truck1", "pickup0", "pickup1"),
                         [](const auto& info) { return info.param; });

TEST_P(EachMachine, EachSideShowsTheWholeMachine) {
    rig_->DisableEverything();  // the test holds the camera
    Transform& eye = Camera::main()->transform();
    // Views that frame a tractor (4.2 m long, 1.9 m high), moved out for a bigger machine
    // and in for a smaller one: the ends by its height, the sides by its length.
    const glm::vec3 body = tractor_->transform().Find("Body")->gameObject()->GetComponent<BoxCollider>()->size;
    // A tractor of that size gives end = 0.9 and side = 0.7: the front camera stands at (2.25,
    // 1.98, 7.7), where 7.7 = 3.6 + 4.1, and the right one at (5.95, 1.98, -0.5). The ends add
    // half the length plus 2 m, so a long machine does not come closer to the lens.
    const float end = body.y / 1.9f * 0.9f, side = body.z / 4.2f * 0.7f;
    const struct {
        const char* name;
        glm::vec3 from;
    } sides[] = {{"front", glm::vec3(2.5f, 2.2f, 4.0f) * end + glm::vec3(0.0f, 0.0f, body.z / 2.0f + 2.0f)},
                 {"right", {8.5f * side, 2.2f * end, -0.5f}},
                 {"back", glm::vec3(-2.5f, 2.4f, -4.0f) * end - glm::vec3(0.0f, 0.0f, body.z / 2.0f + 2.0f)},
                 {"left", {-8.5f * side, 2.2f * end, 0.5f}}};
    for (const auto& view : sides) {
        SCOPED_TRACE(view.name);
        eye.SetPosition(view.from);
        eye.LookAt(glm::vec3(0.0f, body.y * 0.6f, 0.0f));
        Step(kDt);
        auto image = Picture(view.name);
        ASSERT_TRUE(image);
        EXPECT_GT(DistinctColours(*image), 200u) << "shaded, not flat boxes";
        EXPECT_GT(MachineShareOfMiddle(*image), 0.25f) << "the machine fills the middle of the picture";
    }
}

TEST_P(EachMachine, TheCockpitShowsTheDashboardAndNothingOfTheOutsideInTheWay) {
    rig_->InteriorCamera();
    Step(1.0f);
    auto image = Picture("cockpit");
    ASSERT_TRUE(image);
    // The instrument pod is dark plastic; the exhaust stack, where it stands in front of
    // the cab, must not be drawn: sky or landscape shows where it would be.
    const glm::vec3 pod = ScreenPoint(NodePosition("Body/Interior/Dashboard"));
    const glm::vec3 exhaust = ScreenPoint(NodePosition("Body/Exterior/ExhaustTip") - glm::vec3(0.0f, 0.3f, 0.0f));
    // A positive z means in front of the camera; a point behind it could still project to
    // coordinates inside the picture.
    ASSERT_GT(pod.z, 0.0f);
    ASSERT_TRUE(pod.x > 0 && pod.x < kWidth && pod.y > 0 && pod.y < kHeight) << "the dashboard is in view";
    EXPECT_GT(DarkShareAround(*image, pod, 12), 0.6f) << "the dark instrument pod with its dials";
    // Checked only where the exhaust would be in view. The margin of 6 equals the sampling radius,
    // which keeps the whole 13 x 13 square inside the picture.
    if (exhaust.z > 0.0f && exhaust.x > 6 && exhaust.x < kWidth - 6 && exhaust.y > 6 && exhaust.y < kHeight - 6) {
        EXPECT_LT(DarkShareAround(*image, exhaust, 6), 0.1f) << "no exhaust stack in the way";
    }
}

TEST_F(Tractor0, AtNightTheLitLampsGlowAndTheOthersStayDark) {
    auto night = [] {
        RenderSettings::sunIntensity = 0.0f;
        RenderSettings::ambientColor = glm::vec3(0.03f);
        RenderSettings::skyColor = glm::vec3(0.01f, 0.01f, 0.03f);
        RenderSettings::zenithColor = glm::vec3(0.0f, 0.0f, 0.02f);
        RenderSettings::fogEnabled = false;
    };
    auto* vehicle = tractor_->GetComponent<Vehicle>();
    vehicle->Headlights(1);  // the tail lamps light with the low beam
    rig_->DisableEverything();
    Transform& eye = Camera::main()->transform();
    eye.SetPosition({-1.5f, 1.8f, -7.0f});
    eye.LookAt(glm::vec3(0.0f, 1.2f, 0.0f));
    night();
    Step(kDt);
    // Set a second time, so that the picture is taken with the night values even if the step has
    // changed them.
    night();
    auto image = Picture("night_back");
    ASSERT_TRUE(image);
    // Takes the strongest red in a 7 x 7 square around the lamp, as red less the larger of green
    // and blue: (0.9, 0.2, 0.1) gives 0.7, while white or grey gives 0. With the maximum, a few
    // glowing pixels are enough.
    auto brightRed = [&](const std::string& lamp) {
        const glm::vec3 at = ScreenPoint(NodePosition("Body/Chassis/" + lamp));
        float best = 0.0f;
        for (int y = static_cast<int>(at.y) - 3; y <= static_cast<int>(at.y) + 3; ++y) {
            for (int x = static_cast<int>(at.x) - 3; x <= static_cast<int>(at.x) + 3; ++x) {
                const glm::vec3 c = At(*image, x, y);
                best = std::max(best, c.r - std::max(c.g, c.b));
            }
        }
        return best;
    };
    EXPECT_GT(brightRed("TailL"), 0.5f) << "a lit tail lamp glows red in the dark";
    EXPECT_GT(brightRed("TailR"), 0.5f);
    EXPECT_LT(brightRed("BrakeL"), 0.2f) << "the brake lamp beside it is off";
}

}  // namespace
}  // namespace furrow
