// The real gameplay scene at 1280×720, driving up the main road past field 4, a big field
// of ripe wheat (2,209 plants) on the right, the trees along the road and the farmyard behind:
// by day (12:00) and by night (21:30 with the headlights on), at the default graphics tier and
// the highest. Run under xvfb-run for Mesa's software GL, with the default rasteriser threads
// and with two:
//   xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/bench_land_bench
//   LP_NUM_THREADS=2 xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/bench_land_bench
// items_per_second is frames per second; mean_draw_calls and mean_triangles are per frame over
// the timed frames. Args: tier, hour × 10.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "core/level.h"
#include "gameplay/gameplay_tester_hooks.h"
#include "gameplay/main_gameplay.h"
#include "platform/input/input.h"
#include "platform/render/render_system.h"
#include "vehicles/vehicle.h"
#include "frame_cpu_meter.h"
#include "windowed_gameplay.h"

namespace furrow {
namespace {

constexpr int kRipeBigField = 4;

void BM_DrivingPastARipeBigField(benchmark::State& state) {
    auto ripeBigField = [&] {
        Level::SetDeviceRange(static_cast<int>(state.range(0)));
        Level::SetSeedType(kRipeBigField, 0);
        Level::SetFarmStatus(kRipeBigField, 4);
        Level::SetPlantsStage(kRipeBigField, 3);
    };
    WindowedGameplay game(state, {.hud = PlatformBackends::Hud::None, .prefs = ripeBigField});
    if (!game.ready()) return;
    MainGameplay& main = game.main();
    auto* hooks = main.GetComponent<GameplayTesterHooks>();
    hooks->SetHour(static_cast<float>(state.range(1)) / 10.0f);
    // On the main road south of the field, heading north along it.
    hooks->Teleport(90.0f, -150.0f, 0.0f);
    if (state.range(1) >= 200) {
        Input::FeedKey("L", true);
        game.Frame();
        Input::FeedKey("L", false);
    }
    game.Frames(60);
    Input::FeedKey("W", true);
    game.Frames(60);
    game.KeepPicture("land_" + std::to_string(state.range(1)) + "_tier" + std::to_string(state.range(0)));
    int frames = 0;
    const FrameCpuMeter cpu;
    double drawCalls = 0.0, triangles = 0.0;  // summed over the frames: the last one alone varies
    for (auto _ : state) {
        game.Frame();
        drawCalls += game.render().lastFrameStats().drawCalls;
        triangles += game.render().lastFrameStats().trianglesDrawn;
        // Back to the start before the road leaves the field behind.
        if (++frames % 900 == 0) hooks->Teleport(90.0f, -150.0f, 0.0f);
    }
    cpu.Report(state);
    Input::FeedKey("W", false);
    const RenderStats& stats = game.render().lastFrameStats();
    state.SetItemsProcessed(state.iterations());
    state.counters["plants_drawn"] = stats.plantsDrawn;
    state.counters["far_chunks"] = stats.farChunksDrawn;
    state.counters["chunks_drawn"] = stats.chunksDrawn;
    state.counters["meshes_drawn"] = stats.meshesDrawn;
    state.counters["triangles_drawn"] = stats.trianglesDrawn;
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["mean_draw_calls"] = drawCalls / std::max(frames, 1);
    state.counters["mean_triangles"] = triangles / std::max(frames, 1);
    state.counters["speed_kmh"] = main.CurrentVehicle()->SpeedKmh();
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
