// Towed machines at work in the real gameplay scene: the cost of a headless frame while four
// tractors plough four fields with auto drive, and how long auto drive takes to plough field
// 0 with the first plough, in minutes of game time.
#include <cmath>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/image_saver.h"
#include "core/level.h"
#include "core/plant_saver.h"
#include "farming/farm.h"
#include "farming/trailer_attach.h"
#include "gameplay/main_gameplay.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"

namespace furrow {
namespace {

constexpr float kDt = 1.0f / 60.0f;

struct Crew {
    const char* tractor;
    const char* plough;
    int field;
};

// The gameplay scene of a new game, past start-up, with the given fields owned and waiting
// for the plough.
MainGameplay* StartGame(World& world, const std::vector<int>& fields) {
    ImageSaver::Clear();
    PlantSaver::Clear();
    for (int id : fields) {
        Level::SetOwnedFarm(id, 1);
        Level::SetFarmStatus(id, Farm::kNeedsPloughing);
    }
    world.sceneManager().LoadScene("Gameplay");
    MainGameplay* main = MainGameplay::Find();
    for (int frame = 0; main && !main->go && frame < 600; ++frame) world.Step(kDt);
    for (int frame = 0; frame < 60; ++frame) world.Step(kDt);
    return main && main->go ? main : nullptr;
}

Farm& FieldOf(MainGameplay& main, int id) { return *main.map->farms.at(static_cast<size_t>(id))->GetComponent<Farm>(); }

// A tractor with its plough at the start of the field's loop, working it by itself. The
// driven tractor of the fleet takes the first crew.
void SetToWork(MainGameplay& main, const Crew& crew, bool first) {
    Farm& field = FieldOf(main, crew.field);
    const auto& loop = field.auto_drive_waypoints->children();
    const glm::vec3 a = loop[0]->position(), b = loop[1]->position();
    const glm::quat heading = Transform::EulerToQuat({0.0f, glm::degrees(std::atan2(b.x - a.x, b.z - a.z)), 0.0f});
    Vehicle* v = first ? main.CurrentVehicle() : main.fleet.AddVehicle(*Fleet::SpawnModel(crew.tractor, a, heading));
    v->transform().SetPositionAndRotation(a - glm::normalize(b - a) * 2.0f + glm::vec3(0, 0.6f, 0), heading);
    Trailer* plough = nullptr;
    for (const Ref<Trailer>& m : main.machineries) {
        if (first && m && m->trailer_id == 7) plough = m.get();
    }
    if (!plough) plough = main.fleet.AddMachine(*Fleet::SpawnModel(crew.plough, a, heading));
    const glm::vec3 eye = plough->HitchEyePosition() - plough->transform().position();
    plough->transform().SetPositionAndRotation(v->vehicle_attach->transform().position() - heading * (glm::inverse(plough->transform().rotation()) * eye), heading);
    plough->HitchEye()->Hitch(*v);
    v->current_farm = &field;
    v->Work(true);
    v->AutoDrive();
}

void BM_GameplayFramePloughing(benchmark::State& state) {
    const int crews = static_cast<int>(state.range(0));
    const std::vector<Crew> all = {{"tractor0", "plug0", 0}, {"tractor1", "plug1", 3}, {"tractor2", "plug2", 5},
                                   {"tractor3", "plug0", 6}};
    auto store = PrefsStore::InMemory();
    PrefsStore::SetCurrent(store.get());
    {
        World world;
        world.SetPrefs(store.get());
        MainGameplay* main = StartGame(world, {0, 3, 5, 6});
        if (!main) {
            state.SkipWithError("start-up did not reach go");
            return;
        }
        for (int i = 0; i < crews; ++i) SetToWork(*main, all[static_cast<size_t>(i)], i == 0);
        for (int frame = 0; frame < 120; ++frame) world.Step(kDt);
        int working = 0;
        for (const Ref<Vehicle>& v : main->vehicles) working += v && v->working && v->auto_driving;
        if (working != crews) state.SkipWithError("not every tractor is working its field");
        for (auto _ : state) world.Step(kDt);
        int painted = 0;
        for (const Crew& crew : all) painted += FieldOf(*main, crew.field).paintedPixels;
        state.counters["working"] = working;
        state.counters["pixels"] = painted;
    }
    PrefsStore::SetCurrent(nullptr);
}
// 600 frames: 10 s of work, every crew on its field's first pass.
BENCHMARK(BM_GameplayFramePloughing)->Arg(0)->Arg(4)->Unit(benchmark::kMicrosecond)->Iterations(600);

// Auto drive ploughing field 0 with the starting tractor and plough, as a new player does.
void BM_AutoDrivePloughsField0(benchmark::State& state) {
    for (auto _ : state) {
        auto store = PrefsStore::InMemory();
        PrefsStore::SetCurrent(store.get());
        {
            World world;
            world.SetPrefs(store.get());
            MainGameplay* main = StartGame(world, {0});
            if (!main) {
                state.SkipWithError("start-up did not reach go");
                break;
            }
            SetToWork(*main, {"tractor0", "plug0", 0}, true);
            Farm& field = FieldOf(*main, 0);
            const double start = Time::time;
            const float startHour = main->Hour();
            int frames = 0;
            while (field.Status() == Farm::kNeedsPloughing && frames < 60 * 60 * 30) {
                world.Step(kDt);
                ++frames;
            }
            if (field.Status() != Farm::kPloughed) state.SkipWithError("field 0 was not ploughed in 30 minutes");
            state.counters["game_minutes"] = (Time::time - start) / 60.0;
            state.counters["clock_hours"] = std::fmod(main->Hour() - startHour + 24.0f, 24.0f);
        }
        PrefsStore::SetCurrent(nullptr);
    }
}
BENCHMARK(BM_AutoDrivePloughsField0)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace furrow
