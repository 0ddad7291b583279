// The real gameplay scene drawn at 1280×720 with field 1's ripe wheat (1,444 plants) filling
// the view from behind the tractor, as a new game has it. Run under xvfb-run for Mesa's
// software GL, with the default rasteriser threads and with two:
//   xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/bench_fields_render_bench
//   LP_NUM_THREADS=2 xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/bench_fields_render_bench
// items_per_second is frames per second.
#include <cstdlib>
#include <memory>

#include <benchmark/benchmark.h>

#include "core/image_saver.h"
#include "core/level.h"
#include "core/plant_saver.h"
#include "farming/farm.h"
#include "gameplay/main_gameplay.h"
#include "platform/app/platform_backends.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/render_device.h"
#include "platform/render/render_system.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"
#include "vehicles/vehicle.h"

namespace furrow {
namespace {

constexpr float kDt = 1.0f / 60.0f;

void BM_GameplayRipeFieldInView(benchmark::State& state) {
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
        RenderSystem* render = PlatformBackends::AddWindowed(world, 1280, 720, PlatformBackends::Hud::None).render;
        render->device().SetVSync(false);
        world.sceneManager().LoadScene("Gameplay");
        MainGameplay* main = MainGameplay::Find();
        for (int frame = 0; main && !main->go && frame < 600; ++frame) world.Step(kDt);
        if (!main || !main->go) {
            state.SkipWithError("start-up did not reach go");
            return;
        }
        // Just east of field 1, facing west across it; or, for comparison, the same place
        // facing east, away from every field.
        const Farm* wheat = main->map->farms.at(1)->GetComponent<Farm>();
        const glm::vec3 corner = wheat->transform().position();
        Vehicle* tractor = main->CurrentVehicle();
        const float yaw = state.range(0) == 0 ? 270.0f : 90.0f;
        tractor->transform().SetPositionAndRotation(corner + glm::vec3(wheat->Side() + 8.0f, 0.6f, wheat->Side() / 2),
                                                    Transform::EulerToQuat({0.0f, yaw, 0.0f}));
        tractor->body()->SetVelocity(glm::vec3(0.0f));
        for (int frame = 0; frame < 240; ++frame) world.Step(kDt);
        for (auto _ : state) world.Step(kDt);
        const RenderStats& stats = render->lastFrameStats();
        state.SetItemsProcessed(state.iterations());
        state.counters["plants_drawn"] = stats.plantsDrawn;
        state.counters["chunks_drawn"] = stats.chunksDrawn;
        state.counters["meshes_drawn"] = stats.meshesDrawn;
        state.counters["triangles_drawn"] = stats.trianglesDrawn;
        state.counters["draw_calls"] = stats.drawCalls;
        state.counters["chunk_rebuilds"] = stats.chunkRebuilds;
    }
    PrefsStore::SetCurrent(nullptr);
}
// Arg 0: the ripe field in view; 1: facing away from it.
BENCHMARK(BM_GameplayRipeFieldInView)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

}  // namespace
}  // namespace furrow
