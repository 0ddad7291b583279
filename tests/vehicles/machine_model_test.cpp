// The machines' models and what the game does with them: each self-propelled machine's
// wheels are its physics wheels; tractor0's steering wheel and needles follow the driving,
// its lamp glasses glow only when lit.
#include <algorithm>

#include "platform/content/model.h"
#include "platform/render/mesh_renderer.h"
#include "platform/vehicle/wheel_collider.h"
#include "vehicles/cockpit_needle.h"
#include "vehicles/cockpit_steering_wheel.h"
#include "support/vehicle_fixture.h"

namespace furrow::testing {
namespace {

// Checks the numbers behind a machine's moving parts, read from transforms, components and
// materials and not from a picture. The tests spawn machines, step the world until they have
// settled, and look parts up by path with Part. Wheels are compared three ways, between model,
// collider and drawn node; the steering wheel and needles are held against the value each should
// show; lamps are read right after each call, with no step in between.
class MachineModel : public VehicleWorld {
protected:
    // A path that does not exist fails the test but returns the vehicle's own transform, so the
    // reference stays valid; later failures may then only follow from the first.
    Transform& Part(Vehicle& v, const std::string& path) {
        Transform* t = v.transform().Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t ? *t : v.transform();
    }
    // The strongest channel, not the average, so that a red lamp counts as much as a white one:
    // (0.9, 0, 0) gives 0.9, not 0.3.
    static float Glow(Transform& lamp) {
        const glm::vec3 e = lamp.gameObject()->GetComponent<MeshRenderer>()->material.emission;
        return std::max({e.r, e.g, e.b});
    }
    // Half the height of what a model node draws, in its own frame.
    static float HalfHeight(const Model::Node& node) {
        // Start values that the first bounds replace. Parts are merged: one from -0.8 to 0.8 and
        // one from -0.4 to 0.4 give 0.8. A node without parts gives a huge negative number and
        // fails the radius check.
        float low = 1e9f, high = -1e9f;
        for (const Model::Part& part : node.parts) {
            low = std::min(low, part.mesh->bounds().min.y);
            high = std::max(high, part.mesh->bounds().max.y);
        }
        return (high - low) / 2.0f;
    }
};

// Every self-propelled machine that has a model.
const char* const kModelled[] = {"tractor0", "tractor1", "tractor2", "tractor3", "tractor4", "tractor5",
                                 "combina0", "combina1", "truck0",   "truck1",   "pickup0",  "pickup1"};

TEST_F(MachineModel, EachMachinesModelledWheelsAreItsPhysicsWheels) {
    std::vector<Vehicle*> spawned;
    float x = 0.0f;
    for (const char* machine : kModelled) {
        // All stand 12 m apart in one world, so they share a single settling time.
        spawned.push_back(&Spawn(machine, glm::vec3(x, 0.3f, 0.0f)));
        x += 12.0f;
    }
    Step(2.0f);  // they land and settle
    for (size_t i = 0; i < spawned.size(); ++i) {
        const char* machine = kModelled[i];
        SCOPED_TRACE(machine);
        Vehicle& v = *spawned[i];
        auto model = Resources::LoadModel(std::string("Models/") + machine);
        const struct {
            const char* name;
            bool left;
        } wheels[] = {{"WheelFL", true}, {"WheelFR", false}, {"WheelRL", true}, {"WheelRR", false}};
        for (const auto& w : wheels) {
            SCOPED_TRACE(w.name);
            const Model::Node* modelled = model->Find(w.name);
            ASSERT_NE(modelled, nullptr);
            const WheelCollider* physics = Part(v, std::string("Wheels/") + w.name).gameObject()->GetComponent<WheelCollider>();
            ASSERT_NE(physics, nullptr);
            EXPECT_EQ(modelled->position.x < 0.0f, w.left) << "modelled on its own side";
            EXPECT_NEAR(physics->radius, HalfHeight(*modelled), 0.005f) << "the tyre the physics rolls is the one drawn";
            EXPECT_LT(glm::distance(Part(v, std::string("Body/") + w.name).position(), physics->wheelCenter()), 1e-3f)
                << "the wheel is drawn where the physics has it";
            // Compared in the vehicle's own frame, as the modelled positions know nothing of the
            // different x at which each machine stands.
            EXPECT_LT(glm::distance(v.transform().InverseTransformPoint(physics->wheelCenter()), modelled->position), 0.03f)
                << "standing on its springs the machine sits on its wheels as modelled";
            EXPECT_NEAR(physics->wheelCenter().y - physics->radius, 0.0f, 0.03f) << "on the ground";
        }
    }
}

TEST_F(MachineModel, TheSteeringWheelAndTheNeedlesFollowTheDriving) {
    Vehicle& v = Spawn("tractor0");
    Step(0.5f);
    Part(v, "Body/Interior").gameObject()->SetActive(true);  // as the cockpit view shows it
    Transform& wheel = Part(v, "Body/Interior/SteeringWheel");
    auto* steering = wheel.gameObject()->GetComponent<CockpitSteeringWheel>();
    auto* speed = Part(v, "Body/Interior/Dashboard/SpeedNeedle").gameObject()->GetComponent<CockpitNeedle>();
    auto* fuel = Part(v, "Body/Interior/Dashboard/FuelNeedle").gameObject()->GetComponent<CockpitNeedle>();
    ASSERT_TRUE(steering && speed && fuel);
    Step(2.0f);
    EXPECT_NEAR(steering->angle(), 0.0f, 0.5f);
    EXPECT_NEAR(speed->angle(), 0.0f, 1.0f);
    EXPECT_NEAR(fuel->angle(), fuel->sweep, 1.0f) << "a full tank";

    Adapter(v).ChangeDriverInput([](DriverInput& in) {
        in.steer = 1.0f;
        in.throttle = 1.0f;
    });
    Step(4.0f);
    const float lock = Part(v, "Wheels/WheelFL").gameObject()->GetComponent<WheelCollider>()->steerAngle;
    // Without a real lock the next check could pass as 0 against 0.
    ASSERT_GT(lock, 10.0f) << "steered right";
    EXPECT_NEAR(steering->angle(), lock * steering->ratio, 0.01f);
    // Taken in the vehicle's frame, so the turning of the machine itself does not count: an
    // upright rim gives x near 0, a quarter turn clockwise x near 1.
    const glm::vec3 top = v.transform().InverseTransformDirection(wheel.rotation() * glm::vec3(0, 1, 0));
    EXPECT_GT(top.x, 0.5f) << "the top of the rim has turned to the right: clockwise, as the driver sees it";
    const float kmh = v.drivetrain()->speed() * 3.6f;
    ASSERT_GT(kmh, 5.0f);
    // The speed as a share of the full scale gives the same share of the sweep: half the scale,
    // half the sweep. The wide tolerance leaves room for a needle that trails a changing speed.
    EXPECT_NEAR(speed->angle(), kmh / speed->fullScale * speed->sweep, 8.0f);

    // Set by hand; the two seconds that follow let the needle come down from full.
    v.current_fuel_left = v.settings.fuel_tank_capacity / 2.0f;
    Step(2.0f);
    EXPECT_NEAR(fuel->angle(), fuel->sweep / 2.0f, 1.0f) << "half a tank";
}

TEST_F(MachineModel, LampGlassesGlowOnlyWhileLit) {
    Vehicle& v = Spawn("tractor0");
    Step(0.5f);
    // Compared with exactly 0: an unlit glass has no emission at all, not merely little.
    for (const char* lamp : {"LowBeamL", "TailR", "HighBeamL", "BrakeL", "BlinkerFL", "ReverseR"}) {
        EXPECT_EQ(Glow(Part(v, std::string("Body/Chassis/") + lamp)), 0.0f) << lamp << " starts unlit";
    }
    v.Headlights(1);
    EXPECT_GT(Glow(Part(v, "Body/Chassis/LowBeamL")), 0.8f);
    EXPECT_GT(Glow(Part(v, "Body/Chassis/TailR")), 0.8f) << "the tail lamps light with the low beam";
    EXPECT_EQ(Glow(Part(v, "Body/Chassis/HighBeamL")), 0.0f);
    v.StopLights(true);
    EXPECT_GT(Glow(Part(v, "Body/Chassis/BrakeL")), 0.8f);
    v.Headlights(0);
    EXPECT_EQ(Glow(Part(v, "Body/Chassis/LowBeamL")), 0.0f);
}

}  // namespace
}  // namespace furrow::testing
