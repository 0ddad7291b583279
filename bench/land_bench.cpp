// The real gameplay scene at 1280×720, driving up the main road past field 4, a big field
// of ripe wheat (2,209 plants) on the right, the trees along the road and the farmyard behind:
// by day (12:00) and by night (21:30 with the headlights on), at the default graphics tier and
// the highest. Run under xvfb-run for Mesa's software GL, with the default rasteriser threads
// and with two:
//   xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/bench_land_bench
//   LP_NUM_THREADS=2 xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/bench_land_bench
// items_per_second is frames per second. Args: tier, hour × 10.
#include <cstdlib>
#include <memory>

#include <benchmark/benchmark.h>

#include "core/image_saver.h"
#include "core/level.h"
#include "core/plant_saver.h"
#include "gameplay/gameplay_tester_hooks.h"
#include "gameplay/main_gameplay.h"
#include "platform/app/platform_backends.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/render_device.h"
#include "platform/render/render_system.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"
#include "vehicles/vehicle.h"

namespace furrow {
namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kRipeBigField = 4;

void BM_DrivingPastARipeBigField(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("needs a display: run under xvfb-run");
        return;
    }
    auto store = PrefsStore::InMemory();
    PrefsStore::SetCurrent(store.get());
    ImageSaver::Clear();
    PlantSaver::Clear();
    Level::SetDeviceRange(static_cast<int>(state.range(0)));
    Level::SetSeedType(kRipeBigField, 0);
    Level::SetFarmStatus(kRipeBigField, 4);
    Level::SetPlantsStage(kRipeBigField, 3);
    {
        World world;
        world.SetPrefs(store.get());
        RenderSystem* render = PlatformBackends::AddWindowed(world, 1280, 720, PlatformBackends::Hud::None).render;
        render->device().SetVSync(false);
        world.sceneManager().LoadScene("Gameplay");
        MainGameplay* main = MainGameplay::Find();
        for (int frame = 0; main && !main->go && frame < 600; ++frame) world.Step(kDt);
        if (!main || !main->go) {
            state.SkipWithError("start-up did not reach go");
            return;
        }
        auto* hooks = main->GetComponent<GameplayTesterHooks>();
        hooks->SetHour(static_cast<float>(state.range(1)) / 10.0f);
        // On the main road south of the field, heading north along it.
        hooks->Teleport(90.0f, -150.0f, 0.0f);
        if (state.range(1) >= 200) {
            Input::FeedKey("L", true);
            world.Step(kDt);
            Input::FeedKey("L", false);
        }
        for (int frame = 0; frame < 60; ++frame) world.Step(kDt);
        Input::FeedKey("W", true);
        for (int frame = 0; frame < 60; ++frame) world.Step(kDt);
        int frames = 0;
        for (auto _ : state) {
            world.Step(kDt);
            // Back to the start before the road leaves the field behind.
            if (++frames % 900 == 0) hooks->Teleport(90.0f, -150.0f, 0.0f);
        }
        Input::FeedKey("W", false);
        const RenderStats& stats = render->lastFrameStats();
        state.SetItemsProcessed(state.iterations());
        state.counters["plants_drawn"] = stats.plantsDrawn;
        state.counters["far_chunks"] = stats.farChunksDrawn;
        state.counters["chunks_drawn"] = stats.chunksDrawn;
        state.counters["meshes_drawn"] = stats.meshesDrawn;
        state.counters["speed_kmh"] = main->CurrentVehicle()->SpeedKmh();
    }
    Level::SetDeviceRange(0);
    PrefsStore::SetCurrent(nullptr);
}
BENCHMARK(BM_DrivingPastARipeBigField)
    ->ArgNames({"tier", "hour10"})
    ->Args({0, 120})
    ->Args({0, 215})
    ->Args({3, 120})
    ->Args({3, 215})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(4.0)
    ->UseRealTime();

}  // namespace
}  // namespace furrow
