// Cost of physics steps in scenes the size of the game's: a busy farm with many vehicles, and
// a harvester header sweeping through a field of plant triggers.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/drivetrain.h"
#include "platform/vehicle/vehicle_physics.h"
#include "platform/vehicle/wheel_collider.h"

namespace furrow {
namespace {

// Used both as the fixed step and as the frame time, so each world.Step should run one physics
// step; change them together.
constexpr float kStep = 0.025f;

// Drives in slow circles so every vehicle stays awake and keeps its wheels working.
class CircleDriver : public CarController {
public:
    // Vehicle() replaces this default; the sign sets which way the circle turns.
    float steer = 0.5f;

protected:
    void ReadInput(VehicleInput& input) override {
        input.throttle = 0.4f;
        input.steer = steer;
        input.targetGear = 2;
    }
};

// The position is the box's centre: the ground, 1 high at y -0.5, has its top at y 0. No Rigidbody
// is added here, so a caller that wants to move the box through physics adds one.
GameObject* Box(World& world, const glm::vec3& position, const glm::vec3& size, bool trigger) {
    GameObject* go = world.CreateGameObject("Box");
    go->transform().SetPosition(position);
    auto* box = go->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return go;
}

// Builds a car with its body on the root and its collider on a child. The root starts 0.5 above
// the given point, so on ground at y 0 the chassis box has its underside at 0.6 and the wheel
// objects sit at 0.5, above their 0.35 radius; the car needs some steps to settle.
void Vehicle(World& world, const glm::vec3& position, float steer) {
    GameObject* car = world.CreateGameObject("Vehicle");
    car->transform().SetPosition(position + glm::vec3(0, 0.5f, 0));
    GameObject* chassis = world.CreateGameObject("Chassis", &car->transform());
    chassis->transform().SetLocalPosition(glm::vec3(0, 0.4f, 0));
    chassis->AddComponent<BoxCollider>()->size = glm::vec3(1.8f, 0.6f, 4.0f);
    car->AddComponent<Rigidbody>()->mass = 2000.0f;
    car->AddComponent<Drivetrain>();
    car->AddComponent<CircleDriver>()->steer = steer;
    auto* vehicle = car->AddComponent<VehiclePhysics>();
    // The front axle (z 1.4) steers and the rear one (z -1.4) drives. Each pass starts a fresh
    // Axle and appends it once both wheels are set.
    for (float z : {1.4f, -1.4f}) {
        Axle axle;
        for (float x : {-0.8f, 0.8f}) {
            GameObject* w = world.CreateGameObject("Wheel", &car->transform());
            w->transform().SetLocalPosition(glm::vec3(x, 0, z));
            auto* wheel = w->AddComponent<WheelCollider>();
            wheel->radius = 0.35f;
            wheel->suspensionTravel = 0.3f;
            (x < 0 ? axle.leftWheel : axle.rightWheel) = wheel;
        }
        axle.steered = z > 0;
        axle.powered = z < 0;
        vehicle->axles.push_back(axle);
    }
}

void BM_FarmStep50Vehicles500Boxes40Triggers(benchmark::State& state) {
    World world;
    // This is static state shared by every world, so each benchmark here sets it before its first
    // step.
    Time::fixedDeltaTime = kStep;
    Box(world, glm::vec3(0, -0.5f, 0), glm::vec3(2000, 1, 2000), false);
    // Ten to a row, 25 m apart, with alternate ones circling the opposite way: vehicle 37 starts
    // at x 175, z 75.
    for (int i = 0; i < 50; ++i) Vehicle(world, glm::vec3((i % 10) * 25.0f, 0, (i / 10) * 25.0f), (i % 2 ? 0.4f : -0.4f));
    for (int i = 0; i < 500; ++i) {
        // Scatters the boxes repeatably, without a random generator: box 20 gets x = -300 + 740
        // mod 600 = -160. Their z stays between -450 and -350, away from the vehicles, which start
        // at z 0 to 100.
        const float a = i * 0.731f;
        Box(world, glm::vec3(-300 + std::fmod(i * 37.0f, 600.0f), 1.0f, -400 + std::sin(a) * 50.0f), glm::vec3(2), false);
    }
    // The triggers form an 8 by 5 grid 30 m apart over the vehicles' own area, so driving in
    // circles can bring enter and exit events.
    for (int i = 0; i < 40; ++i) Box(world, glm::vec3((i % 8) * 30.0f, 1.0f, (i / 8) * 30.0f), glm::vec3(8, 2, 8), true);
    for (int i = 0; i < 80; ++i) world.Step(kStep);  // settle and get going
    for (auto _ : state) world.Step(kStep);
    state.SetLabel("one frame = one fixed step, vehicles and events included");
}
BENCHMARK(BM_FarmStep50Vehicles500Boxes40Triggers)->Unit(benchmark::kMillisecond);

void BM_HeaderSweepThrough2209PlantTriggers(benchmark::State& state) {
    World world;
    Time::fixedDeltaTime = kStep;
    constexpr int kSide = 47;  // 47 × 47 = 2209 plants, 0.5 m apart
    for (int x = 0; x < kSide; ++x) {
        for (int z = 0; z < kSide; ++z) Box(world, glm::vec3(x * 0.5f, 0.4f, z * 0.5f), glm::vec3(0.2f, 0.8f, 0.2f), true);
    }
    // The header spans x 8.5 to 14.5, which covers 13 of the 47 plant columns, and y 0.1 to 1.1,
    // which overlaps the plants' 0 to 0.8. It starts clear of the first row, its front edge at z
    // -1.25.
    GameObject* header = Box(world, glm::vec3(11.5f, 0.6f, -2.0f), glm::vec3(6.0f, 1.0f, 1.5f), true);
    auto* body = header->AddComponent<Rigidbody>();
    body->isKinematic = true;
    // Brings all the plant triggers into the simulation before timing starts.
    world.Step(kStep);
    float z = -2.0f;
    for (auto _ : state) {
        z += 0.1f;  // 4 m/s
        // At z 25.5 the header's back edge is at 24.75, past the last row at 23, so it has left
        // every plant before it starts over. One pass takes about 275 steps.
        if (z > kSide * 0.5f + 2.0f) z = -2.0f;
        body->MovePosition(glm::vec3(11.5f, 0.6f, z));
        world.Step(kStep);
    }
}
BENCHMARK(BM_HeaderSweepThrough2209PlantTriggers)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace furrow
