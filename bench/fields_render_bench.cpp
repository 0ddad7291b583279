// The real gameplay scene drawn at 1280×720 with field 1's ripe wheat (1,444 plants) filling
// the view from behind the tractor, as a new game has it. Run under xvfb-run for Mesa's
// software GL, with the default rasteriser threads and with two:
//   xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/bench_fields_render_bench
//   LP_NUM_THREADS=2 xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/bench_fields_render_bench
// items_per_second is frames per second.
#include <benchmark/benchmark.h>

#include "core/level.h"
#include "farming/farm.h"
#include "gameplay/main_gameplay.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/render_system.h"
#include "vehicles/vehicle.h"
#include "windowed_gameplay.h"

namespace furrow {
namespace {

void BM_GameplayRipeFieldInView(benchmark::State& state) {
    WindowedGameplay game(state, {.hud = PlatformBackends::Hud::None});
    if (!game.ready()) return;
    MainGameplay& main = game.main();
    // Just east of field 1, facing west across it; or, for comparison, the same place
    // facing east, away from every field.
    const Farm* wheat = main.map->farms.at(1)->GetComponent<Farm>();
    const glm::vec3 corner = wheat->transform().position();
    Vehicle* tractor = main.CurrentVehicle();
    const float yaw = state.range(0) == 0 ? 270.0f : 90.0f;
    tractor->transform().SetPositionAndRotation(corner + glm::vec3(wheat->Side() + 8.0f, 0.6f, wheat->Side() / 2),
                                                Transform::EulerToQuat({0.0f, yaw, 0.0f}));
    tractor->body()->SetVelocity(glm::vec3(0.0f));
    game.Frames(240);
    for (auto _ : state) game.Frame();
    const RenderStats& stats = game.render().lastFrameStats();
    state.SetItemsProcessed(state.iterations());
    state.counters["plants_drawn"] = stats.plantsDrawn;
    state.counters["chunks_drawn"] = stats.chunksDrawn;
    state.counters["meshes_drawn"] = stats.meshesDrawn;
    state.counters["triangles_drawn"] = stats.trianglesDrawn;
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["chunk_rebuilds"] = stats.chunkRebuilds;
}
// Arg 0: the ripe field in view; 1: facing away from it.
BENCHMARK(BM_GameplayRipeFieldInView)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

}  // namespace
}  // namespace furrow
