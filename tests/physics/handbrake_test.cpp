// The handbrake of the game's own machines holds them against a driver flooring the pedal.
#include <gtest/gtest.h>

#include <memory>

#include "physics/physics_fixture.h"
#include "platform/content/prefab.h"
#include "platform/content/resources.h"
#include "platform/prefs/prefs_store.h"
#include "platform/vehicle/vehicle_physics.h"
#include "vehicles/vehicle_controller.h"

namespace furrow::test {
namespace {

struct MachineCase {
    const char* model;
};

class HandbrakeOnAMachine : public ::testing::TestWithParam<MachineCase> {
protected:
    void SetUp() override { PrefsStore::SetCurrent(store_.get()); }
    void TearDown() override { PrefsStore::SetCurrent(nullptr); }
    std::unique_ptr<PrefsStore> store_ = PrefsStore::InMemory();
};

TEST_P(HandbrakeOnAMachine, HoldsAgainstFullThrottle) {
    World world;
    MakeGround(world);
    auto prefab = Resources::Load(std::string("Vehicles/") + GetParam().model);
    GameObject* machine = prefab->Instantiate(world, glm::vec3(0, 0.2f, 0), glm::quat(1, 0, 0, 0));
    auto* adapter = machine->GetComponent<VehicleController>();
    auto* body = machine->GetComponent<Rigidbody>();
    ASSERT_NE(adapter, nullptr);
    ASSERT_NE(body, nullptr);
    adapter->GearForward();
    adapter->ChangeDriverInput([](DriverInput& in) { in.handbrake = 1.0f; });
    StepFrames(world, 80);  // settled on its wheels
    const glm::vec3 parked = body->position();
    adapter->ChangeDriverInput([](DriverInput& in) { in.throttle = 1.0f; });
    float fastest = 0.0f;
    for (int i = 0; i < 200; ++i) {  // five seconds with the pedal down
        StepFrames(world, 1);
        fastest = std::max(fastest, glm::length(body->velocity()));
    }
    EXPECT_LT(fastest * 3.6f, 0.5f) << "km/h";
    EXPECT_LT(glm::distance(body->position(), parked), 0.1f);
    adapter->ChangeDriverInput([](DriverInput& in) { in.handbrake = 0.0f; });  // and it drives off once released
    StepFrames(world, 120);
    EXPECT_GT(glm::length(body->velocity()) * 3.6f, 5.0f);
}

// The lightest tractor, and the heaviest machine of all (its drive on one axle, its
// handbrake on the other).
INSTANTIATE_TEST_SUITE_P(Machines, HandbrakeOnAMachine,
                         ::testing::Values(MachineCase{"tractor0"}, MachineCase{"combina1"}),
                         [](const auto& info) { return std::string(info.param.model); });

}  // namespace
}  // namespace furrow::test
