// Headless cost of one frame of the real gameplay scene on a busy farm: all twelve fields
// owned and planted, eight of them ripe and standing, two ripe ones being harvested (each by
// a combine with its wheat header, working by auto drive), two ploughed, one of those being
// sown by the tractor and seeder; the whole catalogue of 29 machines owned, the rest parked
// in rows in the farmyard. Pinned to one core for the figure:
//   taskset -c 3 build/release/bench/bench_farm_frame_bench
// The counters say how many machines stand in the world, how many are at work and how far
// the working three moved on average while timed.
#include <cmath>
#include <iterator>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/image_saver.h"
#include "core/level.h"
#include "core/plant_saver.h"
#include "core/vehicle_catalogue.h"
#include "farming/farm.h"
#include "farming/trailer.h"
#include "farming/trailer_attach.h"
#include "gameplay/main_gameplay.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"
#include "vehicles/vehicle.h"

namespace furrow {
namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kMachines = 29;
constexpr int kFields = 12;
// Who works where: combine 5 with the small wheat header on field 1, combine 6 with the big
// one on big field 2, tractor 0 with seeder 10 on ploughed field 10.
struct Job {
    int vehicle, machine, field;
};
constexpr Job kJobs[] = {{5, 20, 1}, {6, 21, 2}, {0, 10, 10}};

void WriteBusyFarm() {
    for (int id = 0; id < kFields; ++id) {
        const bool ploughed = id == 10 || id == 11;
        Level::SetOwnedFarm(id, 1);
        Level::SetFarmStatus(id, ploughed ? Farm::kPloughed : Farm::kReady);
        Level::SetSeedType(id, id <= 2 || ploughed ? 0 : id % 4);  // wheat where the headers cut
        Level::SetPlantsStage(id, ploughed ? 0 : 3);
    }
    // Saved once: every owned machine comes back where the store has it, three rows in the yard.
    Level::SetSavedOnce(1);
    for (int id = 0; id < kMachines; ++id) {
        Level::SetOwnedVehicle(id, 1);
        Level::SetVehiclePos(id, {-36.0f + (id % 10) * 7.0f, 0.6f, -12.0f + (id / 10) * 14.0f});
        Level::SetVehicleRot(id, {0.0f, 0.0f, 0.0f});
    }
}

Vehicle* FindVehicle(MainGameplay& main, int id) {
    for (const Ref<Vehicle>& v : main.vehicles) {
        if (v && v->veh_id == id) return v.get();
    }
    return nullptr;
}

Trailer* FindMachine(MainGameplay& main, int id) {
    for (const Ref<Trailer>& m : main.machineries) {
        if (m && m->trailer_id == id) return m.get();
    }
    return nullptr;
}

// The vehicle at the start of the field's auto drive loop, its machine hitched, at work.
bool SetToWork(MainGameplay& main, const Job& job) {
    Vehicle* vehicle = FindVehicle(main, job.vehicle);
    Trailer* machine = FindMachine(main, job.machine);
    if (!vehicle || !machine) return false;
    Farm& field = *main.map->farms.at(job.field)->GetComponent<Farm>();
    const auto& loop = field.auto_drive_waypoints->children();
    const glm::vec3 a = loop[0]->position(), b = loop[1]->position();
    const glm::quat heading = Transform::EulerToQuat({0.0f, glm::degrees(std::atan2(b.x - a.x, b.z - a.z)), 0.0f});
    vehicle->transform().SetPositionAndRotation(a - glm::normalize(b - a) * 6.0f + glm::vec3(0, 0.6f, 0), heading);
    const glm::vec3 eye = machine->HitchEyePosition() - machine->transform().position();
    machine->transform().SetPositionAndRotation(vehicle->vehicle_attach->transform().position() - eye, heading);
    machine->HitchEye()->Hitch(*vehicle);
    vehicle->current_farm = &field;
    if (vehicle->handbrake) vehicle->Handbrake();
    vehicle->StartEngine();
    vehicle->Work(true);
    vehicle->AutoDrive();
    return true;
}

void BM_BusyFarmFrame(benchmark::State& state) {
    auto store = PrefsStore::InMemory();
    PrefsStore::SetCurrent(store.get());
    ImageSaver::Clear();
    PlantSaver::Clear();
    {
        World world;
        world.SetPrefs(store.get());
        WriteBusyFarm();
        world.sceneManager().LoadScene("Gameplay");
        MainGameplay* main = MainGameplay::Find();
        for (int frame = 0; main && !main->go && frame < 600; ++frame) world.Step(kDt);
        if (!main || !main->go) {
            state.SkipWithError("start-up did not reach go");
            return;
        }
        for (int frame = 0; frame < 60; ++frame) world.Step(kDt);  // the parked fleet settles
        for (const Job& job : kJobs) {
            if (!SetToWork(*main, job)) {
                state.SkipWithError("a machine of the working three is missing");
                return;
            }
        }
        for (int frame = 0; frame < 120; ++frame) world.Step(kDt);  // under way
        std::vector<glm::vec3> from;
        for (const Job& job : kJobs) from.push_back(FindVehicle(*main, job.vehicle)->transform().position());
        for (auto _ : state) world.Step(kDt);
        int working = 0;
        double driven = 0.0;
        for (size_t i = 0; i < std::size(kJobs); ++i) {
            const Vehicle* vehicle = FindVehicle(*main, kJobs[i].vehicle);
            working += vehicle->working ? 1 : 0;
            driven += glm::distance(from[i], vehicle->transform().position());
        }
        state.counters["m_driven_each"] = driven / std::size(kJobs);
        int plants = 0;
        for (const Ref<GameObject>& object : main->map->farms) plants += object->GetComponent<Farm>()->PlantCount();
        state.counters["machines"] = static_cast<double>(main->vehicles.size() + main->machineries.size());
        state.counters["working"] = working;
        state.counters["plants"] = plants;
        state.counters["objects"] = static_cast<double>(world.objectCount());
    }
    PrefsStore::SetCurrent(nullptr);
}
// 1200 frames: 20 s of game time, the combines' tanks far from full.
BENCHMARK(BM_BusyFarmFrame)->Unit(benchmark::kMicrosecond)->Iterations(1200);

}  // namespace
}  // namespace furrow
