// Headless costs of the fields: one paint call of the sprayer's brush, planting a big field,
// and a frame of the real gameplay scene with every field planted and its crop rising.
//   build/release/bench/bench_fields_bench
#include <memory>

#include <benchmark/benchmark.h>

#include "core/image_saver.h"
#include "core/level.h"
#include "core/plant_saver.h"
#include "farming/basic_painting.h"
#include "farming/farm.h"
#include "gameplay/main_gameplay.h"
#include "platform/content/resources.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/chunked_batch.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"

namespace furrow {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// A field made from code, as the tests make it, on a store of its own.
struct LoneField {
    std::unique_ptr<PrefsStore> store = PrefsStore::InMemory();
    std::unique_ptr<World> world;
    Farm* farm = nullptr;
    BasicPainting* painter = nullptr;

    LoneField(bool big, int status, int seedType) {
        PrefsStore::SetCurrent(store.get());
        ImageSaver::Clear();
        PlantSaver::Clear();
        world = std::make_unique<World>();
        world->SetPrefs(store.get());
        painter = world->CreateGameObject("Painter")->AddComponent<BasicPainting>();
        Level::SetFarmStatus(0, status);
        Level::SetSeedType(0, seedType);
        GameObject* root = world->CreateGameObject("Field");
        farm = root->AddComponent<Farm>();
        farm->big_farm = big;
        GameObject* ground = world->CreateGameObject("Ground", &root->transform());
        ground->AddComponent<MeshRenderer>()->material.shader = ShaderKind::Ground;
        farm->field = ground;
        for (Ref<Transform>* holder : {&farm->wheat_parent_pos, &farm->corn_parent_pos, &farm->sunflower_parent_pos,
                                       &farm->oat_parent_pos}) {
            GameObject* h = world->CreateGameObject("Holder", &root->transform());
            h->AddComponent<ChunkedBatch>();
            *holder = &h->transform();
        }
        GameObject* origin = world->CreateGameObject("GridOrigin", &root->transform());
        origin->transform().SetLocalPosition({4.0f, -0.65f, 4.0f});
        farm->start_point = &origin->transform();
        world->Step(kDt);
    }
    ~LoneField() {
        world.reset();
        PrefsStore::SetCurrent(nullptr);
    }
};

// The sprayer's brush, 31 × 31 pixels, moving along a pass so every call paints new ground;
// the mask upload is a no-op headless.
void BM_PaintHalfWidth15(benchmark::State& state) {
    LoneField field(false, Farm::kSeeded, 0);
    int step = 0;
    for (auto _ : state) {
        const float x = 2.0f + static_cast<float>(step % 38) * 2.0f;
        const float z = 2.0f + static_cast<float>((step / 38) % 38) * 2.0f;
        field.painter->Paint(*field.farm, glm::vec3(x, 0.0f, z), step % 2, 15);
        ++step;
        if (field.farm->paintedPixels > 40000) {  // stay below the stage's mark
            field.farm->paintedPixels = 0;
            Level::SetFarmPaintedPixels(0, 0);
        }
    }
}
BENCHMARK(BM_PaintHalfWidth15)->Unit(benchmark::kMicrosecond);

// Seeding completes on a big field: 2,209 plants made from the template under the holder.
void BM_PlantBigField(benchmark::State& state) {
    Resources::Load("Plante/wheat");  // read once, as the first planting of a game does
    for (auto _ : state) {
        state.PauseTiming();
        auto field = std::make_unique<LoneField>(true, Farm::kSeeded, Farm::kNoCrop);
        Level::SetSeedType(0, 0);
        state.ResumeTiming();
        field->farm->InitPlantsOnFarm();
        state.PauseTiming();
        if (field->farm->PlantCount() != 2209) state.SkipWithError("not a full grid");
        field.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PlantBigField)->Unit(benchmark::kMillisecond)->Iterations(10);

// The same planting again: a second season of the same crop reuses the grid.
void BM_ReplantBigField(benchmark::State& state) {
    LoneField field(true, Farm::kSeeded, 0);
    field.farm->InitPlantsOnFarm();
    for (auto _ : state) field.farm->InitPlantsOnFarm();
}
BENCHMARK(BM_ReplantBigField)->Unit(benchmark::kMillisecond);

// A machine drives onto a ripe big field and off again: its 2,209 mature plants bring their
// triggers into the physics world for as long as it is there. Each iteration is the frame
// the machine arrives plus the frame it leaves.
void BM_MachineOnAndOffRipeBigField(benchmark::State& state) {
    LoneField field(true, Farm::kReady, 0);
    Level::SetPlantsStage(0, 3);
    field.farm->InitPlantsOnFarm();
    auto* box = field.farm->gameObject()->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = {123.0f, 12.0f, 123.0f};
    box->center = {61.5f, 5.0f, 61.5f};
    GameObject* machine = field.world->CreateGameObject("Machine");
    auto* body = machine->AddComponent<Rigidbody>();
    body->isKinematic = true;
    machine->AddComponent<BoxCollider>()->size = {3.0f, 2.0f, 6.0f};
    field.world->Step(kDt);
    for (auto _ : state) {
        machine->transform().SetPosition({60.0f, 1.0f, 60.0f});
        field.world->Step(kDt);
        field.world->Step(kDt);
        machine->transform().SetPosition({-60.0f, 1.0f, -60.0f});
        field.world->Step(kDt);
        field.world->Step(kDt);
    }
    state.counters["touchable"] = field.farm->hasMachinesOn();
}
BENCHMARK(BM_MachineOnAndOffRipeBigField)->Unit(benchmark::kMillisecond);

// The real gameplay scene with all twelve fields owned and seeded, four crops among them,
// every grid planted (21,153 plants) and each crop rising through stage 1 (arg 0); or every
// field ripe (arg 1), when each mature plant's trigger is in the physics world.
void BM_GameplayFrameAllFieldsGrowing(benchmark::State& state) {
    const bool ripe = state.range(0) == 1;
    auto store = PrefsStore::InMemory();
    PrefsStore::SetCurrent(store.get());
    ImageSaver::Clear();
    PlantSaver::Clear();
    {
        World world;
        world.SetPrefs(store.get());
        world.sceneManager().LoadScene("Gameplay");
        MainGameplay* main = MainGameplay::Find();
        for (int id = 0; id < 12; ++id) {
            Level::SetOwnedFarm(id, 1);
            Level::SetFarmStatus(id, ripe ? Farm::kReady : Farm::kSeeded);
            Level::SetSeedType(id, id % 4);
            Level::SetPlantsStage(id, ripe ? 3 : 1);
        }
        for (int frame = 0; main && !main->go && frame < 600; ++frame) world.Step(kDt);
        if (!main || !main->go) {
            state.SkipWithError("start-up did not reach go");
            return;
        }
        world.Step(kDt);
        world.Step(kDt);
        int plants = 0;
        for (const Ref<GameObject>& object : main->map->farms) plants += object->GetComponent<Farm>()->PlantCount();
        for (auto _ : state) world.Step(kDt);
        state.counters["plants"] = plants;
        state.counters["objects"] = static_cast<double>(world.objectCount());
    }
    PrefsStore::SetCurrent(nullptr);
}
// 150 frames, all within the 200-frame rise of stage 1.
BENCHMARK(BM_GameplayFrameAllFieldsGrowing)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(150);

}  // namespace
}  // namespace furrow
