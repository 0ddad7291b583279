// Headless cost of harvesting in the real gameplay scene: a frame (one physics step and the
// game's work) while the starting combine, with the big wheat header, harvests big field 2 by
// auto drive, its header sweeping through the field's 2,209 ripe plant triggers (arg 1); and
// for comparison the same combine standing on the field with its plants touchable (arg 0).
// And the CPU side of the spike a cut costs: one chunk of a ripe wheat field (8 × 8 plants)
// baked again after one of its plants turned to stubble.
//   build/release/bench/bench_harvest_bench
#include <cmath>

#include <benchmark/benchmark.h>

#include "core/image_saver.h"
#include "core/level.h"
#include "core/plant_saver.h"
#include "farming/farm.h"
#include "farming/plant.h"
#include "farming/trailer_attach.h"
#include "gameplay/main_gameplay.h"
#include "platform/content/prefab.h"
#include "platform/content/resources.h"
#include "platform/render/chunked_batch.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"

namespace furrow {
namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kBigField = 2;
constexpr int kCombine = 5;
constexpr int kBigWheatHeader = 21;

MainGameplay* StartWithRipeBigField(World& world) {
    ImageSaver::Clear();
    PlantSaver::Clear();
    Level::SetOwnedFarm(kBigField, 1);
    Level::SetFarmStatus(kBigField, Farm::kReady);
    Level::SetSeedType(kBigField, 0);
    Level::SetPlantsStage(kBigField, 3);
    world.sceneManager().LoadScene("Gameplay");
    MainGameplay* main = MainGameplay::Find();
    for (int frame = 0; main && !main->go && frame < 600; ++frame) world.Step(kDt);
    for (int frame = 0; frame < 60; ++frame) world.Step(kDt);
    return main && main->go ? main : nullptr;
}

// The combine at the start of the field's loop with the big wheat header, working it by
// itself (arg 1) or standing there (arg 0); its tank never fills.
Vehicle* SetToHarvest(MainGameplay& main, Farm& field, bool harvest) {
    // Driven, as the player switches to it: a parked vehicle nobody drives stands still.
    main.SwitchActiveVehicle();
    Vehicle* combine = main.CurrentVehicle();
    if (!combine || combine->veh_id != kCombine) return nullptr;
    const auto& loop = field.auto_drive_waypoints->children();
    const glm::vec3 a = loop[0]->position(), b = loop[1]->position();
    const glm::quat heading = Transform::EulerToQuat({0.0f, glm::degrees(std::atan2(b.x - a.x, b.z - a.z)), 0.0f});
    combine->transform().SetPositionAndRotation(a - glm::normalize(b - a) * 6.0f + glm::vec3(0, 0.6f, 0), heading);
    Trailer* header = main.fleet.AddMachine(*Fleet::SpawnModel("wheat_big", a, heading));
    const glm::vec3 eye = header->HitchEyePosition() - header->transform().position();
    header->transform().SetPositionAndRotation(combine->vehicle_attach->transform().position() - eye, heading);
    header->HitchEye()->Hitch(*combine);
    combine->settings.combine_capacity = 1e9f;
    combine->current_farm = &field;
    if (combine->handbrake) combine->Handbrake();
    combine->StartEngine();
    if (harvest) {
        combine->Work(true);
        combine->AutoDrive();
    }
    return combine;
}

void BM_GameplayFrameHarvestingBigField(benchmark::State& state) {
    const bool harvest = state.range(0) == 1;
    auto store = PrefsStore::InMemory();
    PrefsStore::SetCurrent(store.get());
    {
        World world;
        world.SetPrefs(store.get());
        MainGameplay* main = StartWithRipeBigField(world);
        Farm* field = main ? main->map->farms.at(kBigField)->GetComponent<Farm>() : nullptr;
        Vehicle* combine = field ? SetToHarvest(*main, *field, harvest) : nullptr;
        if (!combine || field->PlantCount() != 2209) {
            state.SkipWithError("no ripe big field with the combine on it");
            return;
        }
        for (int frame = 0; frame < 180; ++frame) world.Step(kDt);
        if (harvest && !(combine->working && combine->auto_driving)) state.SkipWithError("the combine is not harvesting");
        const int cutBefore = field->CutPlantCount();
        for (auto _ : state) world.Step(kDt);
        state.counters["plants_cut"] = field->CutPlantCount() - cutBefore;
        state.counters["tank"] = combine->combine_harvest_progress;
        state.counters["touchable"] = field->hasMachinesOn();
    }
    PrefsStore::SetCurrent(nullptr);
}
// 1200 frames: 20 s of harvesting along the loop's first pass.
BENCHMARK(BM_GameplayFrameHarvestingBigField)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(1200);

void BM_RebakeChunkAfterACut(benchmark::State& state) {
    auto store = PrefsStore::InMemory();
    PrefsStore::SetCurrent(store.get());
    {
        World world;
        world.SetPrefs(store.get());
        GameObject* plantObject = Resources::Load("Plante/wheat")->Instantiate(world, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
        auto* batch = world.CreateGameObject("Holder")->AddComponent<ChunkedBatch>();
        batch->SetModels(plantObject->GetComponent<Plant>()->models);
        batch->columns = 47;
        batch->FillGrid(47, glm::vec2(2.5f), Plant::kBig - 1);
        for (int c = 0; c < batch->chunkCount(); ++c) batch->RefreshChunk(c, true);
        int cut = 0;
        for (auto _ : state) {
            // A plant of the first chunk cut, or standing again: the chunk's mesh is out of date.
            const int row = cut % 64 / 8, column = cut % 8;
            batch->SetInstanceModel(row * 47 + column, cut / 64 % 2 == 0 ? Plant::kCut - 1 : Plant::kBig - 1);
            batch->RefreshChunk(0, true);
            ++cut;
        }
        state.counters["rebuilds"] = batch->rebuildCount();
    }
    PrefsStore::SetCurrent(nullptr);
}
BENCHMARK(BM_RebakeChunkAfterACut)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace furrow
