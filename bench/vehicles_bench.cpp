// A frame of the fleet: ten parked vehicles with their engines running and one driven.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/content/prefab.h"
#include "platform/content/resources.h"
#include "platform/physics/box_collider.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/world.h"
#include "vehicles/vehicle.h"
#include "vehicles/vehicle_controller.h"

namespace furrow {
namespace {

// The 240 warm-up steps and the scene set-up run before the state loop, so their cost stays out of
// the measured frame time.
void BM_FrameWithElevenVehicles(benchmark::State& state) {
    auto prefs = PrefsStore::InMemory();
    // The store is passed as a raw pointer. It is declared outside the inner block so that it
    // outlives the world, and the pointer is cleared after the world has been destroyed.
    PrefsStore::SetCurrent(prefs.get());
    {
        World world;
        GameObject* ground = world.CreateGameObject("Ground");
        // Half the one-unit thickness below zero puts the top face at height 0, where the vehicles
        // are created.
        ground->transform().SetPosition(glm::vec3(0, -0.5f, 0));
        ground->AddComponent<BoxCollider>()->size = glm::vec3(4000, 1, 4000);
        const char* parked[] = {"tractor0", "tractor1", "tractor2", "tractor3", "tractor4",
                                "tractor5", "combina0", "combina1", "truck0", "truck1"};
        int i = 0;
        for (const char* model : parked) {
            // The row starts at x = -60 and ends at -60 + 12 * 9 = 48, thirty units to one side of
            // the driven vehicle's start.
            Resources::Load(std::string("Vehicles/") + model)
                ->Instantiate(world, glm::vec3(-60.0f + 12.0f * i++, 0, -30), glm::quat(1, 0, 0, 0));
        }
        GameObject* driven = Resources::Load("Vehicles/pickup0")->Instantiate(world, glm::vec3(0, 0, 0), glm::quat(1, 0, 0, 0));
        VehicleController& c = *driven->GetComponent<VehicleController>();
        for (int f = 0; f < 120; ++f) world.Step(1.0f / 60.0f);  // land and settle
        c.ChangeDriverInput([](DriverInput& in) {
            in.throttle = 0.6f;
            in.steer = 0.3f;  // a wide circle, so it never leaves the ground
        });
        // Two simulated seconds (120 / 60) under throttle, so timing starts with the pickup
        // already responding to its input.
        for (int f = 0; f < 120; ++f) world.Step(1.0f / 60.0f);
        for (auto _ : state) world.Step(1.0f / 60.0f);
        state.counters["speed_kmh"] = c.vehicleSpeed_Km;
    }
    PrefsStore::SetCurrent(nullptr);
    state.SetLabel("goal <= 0.3 ms");
}
BENCHMARK(BM_FrameWithElevenVehicles)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace furrow
