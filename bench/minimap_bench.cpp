// What the minimap costs a frame: the real gameplay scene of a new game drawn at 1280×720
// with its HUD, the tractor on the yard with the route to the plough on the map, with the
// minimap camera drawing (Arg 0) and switched off (Arg 1). Run under xvfb-run for Mesa's
// software GL:
//   xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/bench_minimap_bench
//   LP_NUM_THREADS=2 xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/bench_minimap_bench
// items_per_second is frames per second.
#include <cstdlib>

#include <benchmark/benchmark.h>

#include "core/image_saver.h"
#include "core/plant_saver.h"
#include "frontend/minimap.h"
#include "gameplay/main_gameplay.h"
#include "platform/app/platform_backends.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/render_device.h"
#include "platform/render/render_system.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"

namespace furrow {
namespace {

constexpr float kDt = 1.0f / 60.0f;

void BM_GameplayFrameWithMinimap(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("needs a display: run under xvfb-run");
        return;
    }
    auto store = PrefsStore::InMemory();
    PrefsStore::SetCurrent(store.get());
    ImageSaver::Clear();
    PlantSaver::Clear();
    {
        World world;
        world.SetPrefs(store.get());
        RenderSystem* render = PlatformBackends::AddWindowed(world, 1280, 720).render;
        render->device().SetVSync(false);
        world.sceneManager().LoadScene("Gameplay");
        MainGameplay* main = MainGameplay::Find();
        for (int frame = 0; main && !main->go && frame < 600; ++frame) world.Step(kDt);
        Minimap* map = Minimap::Find();
        if (!main || !main->go || !map || !map->minimap_camera) {
            state.SkipWithError("start-up did not reach go with a minimap");
            return;
        }
        map->minimap_camera->SetEnabled(state.range(0) == 0);
        for (int frame = 0; frame < 120; ++frame) world.Step(kDt);
        for (auto _ : state) world.Step(kDt);
        state.SetItemsProcessed(state.iterations());
        state.counters["cameras"] = render->lastFrameStats().cameras;
        state.counters["meshes_drawn"] = render->lastFrameStats().meshesDrawn;
    }
    PrefsStore::SetCurrent(nullptr);
}
// Arg 0: the minimap draws; 1: its camera is off.
BENCHMARK(BM_GameplayFrameWithMinimap)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

}  // namespace
}  // namespace furrow
