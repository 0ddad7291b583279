// What the minimap costs a frame: the real gameplay scene of a new game drawn at 1280×720
// with its HUD, the tractor on the yard with the route to the plough on the map, with the
// minimap camera drawing (Arg 0) and switched off (Arg 1). Run under xvfb-run for Mesa's
// software GL:
//   xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/bench_minimap_bench
//   LP_NUM_THREADS=2 xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/bench_minimap_bench
// items_per_second is frames per second.
#include <benchmark/benchmark.h>

#include "frontend/minimap.h"
#include "platform/render/render_system.h"
#include "windowed_gameplay.h"

namespace furrow {
namespace {

void BM_GameplayFrameWithMinimap(benchmark::State& state) {
    const char* noMinimap = "start-up did not reach go with a minimap";
    WindowedGameplay game(state, {.notStarted = noMinimap});
    if (!game.ready()) return;
    Minimap* map = Minimap::Find();
    if (!map || !map->minimap_camera) {
        state.SkipWithError(noMinimap);
        return;
    }
    map->minimap_camera->SetEnabled(state.range(0) == 0);
    game.Frames(120);
    for (auto _ : state) game.Frame();
    state.SetItemsProcessed(state.iterations());
    state.counters["cameras"] = game.render().lastFrameStats().cameras;
    state.counters["meshes_drawn"] = game.render().lastFrameStats().meshesDrawn;
}
// Arg 0: the minimap draws; 1: its camera is off.
BENCHMARK(BM_GameplayFrameWithMinimap)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

}  // namespace
}  // namespace furrow
