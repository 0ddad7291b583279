// The towed machines as a player sees them, drawn in a window on a private X server (skipped
// where Xvfb is not installed): each parked, from its four sides, and hitched behind what
// tows it. FURROW_MODEL_SHOTS=<folder> keeps the pictures for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "farming/trailer.h"
#include "farming/trailer_attach.h"
#include "platform/content/prefab.h"
#include "platform/content/resources.h"
#include "platform/physics/box_collider.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/texture2d.h"
#include "platform/scene/world.h"
#include "support/temp_folders.h"
#include "support/window_test.h"
#include "vehicles/vehicle.h"

namespace furrow {
namespace {

// Runs one long test over a table of machine and vehicle pairs. For each pair it spawns the
// machine, aims the main camera, steps the world, saves a screenshot and reads the file back to
// measure its colours; then it hitches a second copy and repeats this from the rear or front.
// Nothing is removed between pairs, so all share one world and each gets its own stretch of ground
// along x. A failed ASSERT ends the run for the pairs still to come.
constexpr int kWidth = 640, kHeight = 360;
constexpr float kDt = 1.0f / 60.0f;
// Both paints the ground and tells grass from machine in MachineShareOfMiddle, so the two uses
// have to stay the same colour.
const glm::vec3 kGrass(0.35f, 0.6f, 0.3f);

struct Case {
    const char* machine;
    const char* vehicle;  // what tows it
};

const Case kMachines[] = {
    {"plug0", "tractor0"},        {"plug1", "tractor0"},        {"plug2", "tractor0"},
    {"semanatoare0", "tractor0"}, {"semanatoare1", "tractor0"}, {"semanatoare2", "tractor0"},
    {"sprayer0", "tractor0"},     {"sprayer1", "tractor0"},     {"corn_small", "combina0"},
    {"corn_big", "combina0"},     {"wheat_small", "combina0"},  {"wheat_big", "combina0"},
    {"remorca0", "tractor0"},     {"remorca1", "tractor0"},     {"remorca2", "pickup0"},
    {"trailer0", "truck0"},       {"trailer1", "truck0"},
};

class TowedModelScreenshots : public testing::WindowTest {
protected:
    TowedModelScreenshots() : WindowTest(kWidth, kHeight) {}
    void SetUp() override {
        WindowTest::SetUp();
        // A skip raised in the base SetUp returns from that function alone, so it has to be
        // checked again before the world is touched.
        if (IsSkipped()) return;
        PrefsStore::SetCurrent(store_.get());
        GameObject* ground = world->CreateGameObject("Ground");
        ground->transform().SetPosition({0.0f, -0.5f, 0.0f});
        // The box is 1 m high with its centre at -0.5, so its top lies at y = 0, level with the
        // grass plane. The box carries the machines and the plane is what gets drawn.
        ground->AddComponent<BoxCollider>()->size = glm::vec3(3000.0f, 1.0f, 3000.0f);
        auto* grass = world->CreateGameObject("Grass")->AddComponent<MeshRenderer>();
        grass->meshShape.shape = MeshKind::Plane;
        grass->meshShape.size = {3000.0f, 0.0f, 3000.0f};
        grass->material.color = glm::vec4(kGrass, 1.0f);
        Camera* camera = world->CreateGameObject("Main Camera")->AddComponent<Camera>();
        camera->isMain = true;
        camera->fieldOfView = 45.0f;
    }
    // The store belongs to the fixture and dies with it, so the global pointer is cleared once the
    // base has finished. This also runs after a skipped SetUp.
    void TearDown() override {
        WindowTest::TearDown();
        PrefsStore::SetCurrent(nullptr);
    }
    void Step(float seconds) {
        // The time is a running float sum, so a long span may come out one step off; Step(kDt) is
        // exactly one step.
        for (float t = 0.0f; t < seconds; t += kDt) world->Step(kDt);
    }
    GameObject* Spawn(const std::string& name, glm::vec3 at) {
        return Resources::Load("Vehicles/" + name)->Instantiate(*world, at, glm::quat(1, 0, 0, 0));
    }
    std::shared_ptr<Texture2D> Picture(const std::string& name) {
        const char* keep = std::getenv("FURROW_MODEL_SHOTS");
        // The name becomes the file name, so two pictures with the same name would overwrite each
        // other.
        const std::filesystem::path file = (keep ? std::filesystem::path(keep) : dir_.path()) / (name + ".png");
        EXPECT_TRUE(render->SaveScreenshot(file.string()));
        return Texture2D::LoadFromFile(file.string());
    }
    void Look(glm::vec3 from, glm::vec3 at) {
        Transform& eye = Camera::main()->transform();
        eye.SetPosition(from);
        eye.LookAt(at);
        // The step lets the world run once with the camera in its new place before a picture is
        // taken.
        Step(kDt);
    }
    // Share of the picture's middle that is neither sky nor grass: the machine.
    static float MachineShareOfMiddle(const Texture2D& image) {
        int machine = 0, total = 0;
        // Samples every third pixel of the central half in both directions: at 640x360 that is 60
        // rows of 107, or 6,420 samples, so a share of 0.12 needs 771 of them.
        for (int y = image.height() / 4; y < 3 * image.height() / 4; y += 3) {
            for (int x = image.width() / 4; x < 3 * image.width() / 4; x += 3) {
                const glm::vec3 c(image.GetPixel(x, y));
                const bool sky = glm::distance(c, RenderSettings::skyColor) < 0.15f;
                // Grass is compared by hue, with brightness divided out: at half brightness,
                // (0.175, 0.3, 0.15) still matches. The small offset keeps a black pixel from
                // being normalised at zero length; black lands about 0.3 away and counts as
                // machine.
                const bool grass = glm::distance(glm::normalize(c + 1e-3f), glm::normalize(kGrass)) < 0.05f;
                machine += !sky && !grass;
                ++total;
            }
        }
        return static_cast<float>(machine) / static_cast<float>(total);
    }
    // The middle and the size of everything the machine draws (its map icon, high above the
    // world, left out).
    static std::pair<glm::vec3, float> Extent(const GameObject& machine) {
        // The corners start inside out so that the first bounds replace them. At least one
        // renderer has to pass the height test, or the size comes out enormous.
        glm::vec3 low(1e9f), high(-1e9f);
        for (const MeshRenderer* r : machine.GetComponentsInChildren<MeshRenderer>()) {
            if (r->worldBounds().min.y > 100.0f) continue;
            low = glm::min(low, r->worldBounds().min);
            high = glm::max(high, r->worldBounds().max);
        }
        // The size is the diagonal of the box, not its longest side: 3 by 4 by 12 gives 13.
        return {(low + high) * 0.5f, glm::length(high - low)};
    }

    testing::TempDir dir_;
    std::unique_ptr<PrefsStore> store_ = PrefsStore::InMemory();
};

TEST_F(TowedModelScreenshots, EachMachineShowsItselfFromEverySideParkedAndHitched) {
    float x = 0.0f;
    for (const Case& c : kMachines) {
        SCOPED_TRACE(c.machine);
        // Machines stay where they were spawned, so the spacing keeps the earlier ones away from
        // the next one's pictures.
        x += 45.0f;
        GameObject* parked = Spawn(c.machine, {x, 0.0f, 0.0f});
        Step(0.2f);
        const auto [middle, size] = Extent(*parked);
        // The camera backs off with the machine's size, and the extra 2 m keeps it off small ones:
        // size 8 gives d = 8, and the front view stands at (2.8, 3.2, 8) from the middle.
        const float d = 0.75f * size + 2.0f;
        const struct {
            const char* name;
            glm::vec3 from;
        } sides[] = {{"front", {0.35f * d, 0.4f * d, d}}, {"right", {d, 0.35f * d, -0.3f * d}},
                     {"back", {-0.35f * d, 0.4f * d, -d}}, {"left", {-d, 0.35f * d, 0.3f * d}}};
        for (const auto& side : sides) {
            SCOPED_TRACE(side.name);
            Look(middle + side.from, middle);
            auto image = Picture(std::string(c.machine) + "_" + side.name);
            ASSERT_TRUE(image);
            EXPECT_GT(DistinctColours(*image), 100u) << "shaded, not flat boxes";
            EXPECT_GT(MachineShareOfMiddle(*image), 0.12f) << "the machine fills the middle of the picture";
        }
        // Hitched behind what tows it, seen from behind and to one side, as a player driving sees it.
        Vehicle* v = Spawn(c.vehicle, {x, 0.3f, 40.0f})->GetComponent<Vehicle>();
        // The vehicle is spawned 0.3 m up and has to settle before its hitch position is read.
        Step(1.0f);
        GameObject* towed = Spawn(c.machine, {x + 30.0f, 0.0f, 40.0f});
        Trailer* machine = towed->GetComponent<Trailer>();
        // The eye's offset from the machine's root, in world axes. It holds after the move because
        // the machine is not turned: with an offset of (0, 0.5, 3) and the hitch at z = 37, the
        // root goes to z = 34.
        const glm::vec3 eye = machine->HitchEyePosition() - towed->transform().position();
        towed->transform().SetPosition(v->vehicle_attach->transform().position() - eye);
        ASSERT_TRUE(machine->HitchEye()->Hitch(*v));
        Step(1.5f);
        const glm::vec3 between = (v->transform().position() + towed->transform().position()) * 0.5f;
        // From the machine's end: behind a trailer or a tool, in front of a header.
        const float end = towed->transform().position().z < v->transform().position().z ? -1.0f : 1.0f;
        // The distance grows with the machine: size 10 puts the camera 13 m along z from the
        // midpoint, on the side that end picks.
        Look(between + glm::vec3(-6.0f, 4.5f, end * (9.0f + size * 0.4f)), between + glm::vec3(0.0f, 0.8f, 0.0f));
        auto image = Picture(std::string(c.machine) + "_hitched");
        ASSERT_TRUE(image);
        EXPECT_GT(MachineShareOfMiddle(*image), 0.12f) << "the vehicle and its machine in the middle";
        // A grain trailer full, then tipping its load at a sale point.
        if (GameObject* load = machine->cargo.pamant_bena.get()) {
            // Despite its name, the field is filled here with the capacity itself, not with 100.
            machine->percent_loaded = machine->cargo.trailer_load_capacity;
            load->SetActive(true);
            glm::vec3 full = load->transform().localPosition();
            // The load is raised along its own z axis, where full is minus the height multiplier;
            // x and y keep the model's values.
            full.z = -machine->cargo.height_multiplier;
            load->transform().SetLocalPosition(full);
            Step(kDt);
            Look(between + glm::vec3(-5.0f, 7.0f, end * (8.0f + size * 0.4f)), towed->transform().position());
            EXPECT_TRUE(Picture(std::string(c.machine) + "_loaded"));
            machine->animator->CrossFade("unload", 0.1f);
            Step(2.5f);
            Look(towed->transform().position() + glm::vec3(-9.0f, 3.0f, -2.0f), towed->transform().position());
            EXPECT_TRUE(Picture(std::string(c.machine) + "_tipping"));
            // A grain trailer has an animator too, so without this it would go on to the work
            // animation below.
            continue;
        }
        // A machine with a work animation (the sprayer's boom), as it works.
        if (Animator* animator = machine->animator.get()) {
            // With no blend time the work animation starts at once, and has 1.5 s to run before
            // the picture.
            animator->CrossFade(machine->open_animation, 0.0f);
            Step(1.5f);
            Look(between + glm::vec3(-8.0f, 5.0f, end * 14.0f), between + glm::vec3(0.0f, 0.8f, 0.0f));
            EXPECT_TRUE(Picture(std::string(c.machine) + "_working"));
        }
    }
}

}  // namespace
}  // namespace furrow
