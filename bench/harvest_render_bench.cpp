// The real gameplay scene drawn at 1280×720 while the starting combine harvests field 1's
// ripe wheat by auto drive, as a new player does: the chunks the header cuts through are
// baked again as it goes. items_per_second is frames per second; the counters compare the
// frames that rebuilt a chunk with the others (the spike a cut costs). Run under xvfb-run
// for Mesa's software GL, with the default rasteriser threads and with two:
//   xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/bench_harvest_render_bench
//   LP_NUM_THREADS=2 xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/bench_harvest_render_bench
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>

#include <benchmark/benchmark.h>

#include "core/image_saver.h"
#include "core/plant_saver.h"
#include "farming/farm.h"
#include "farming/trailer_attach.h"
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

// The driven combine with the small wheat header, working field 1's loop by itself.
Vehicle* SetToHarvestField1(MainGameplay& main) {
    main.SwitchActiveVehicle();
    Vehicle* combine = main.CurrentVehicle();
    Trailer* header = nullptr;
    for (const Ref<Trailer>& m : main.machineries) {
        if (m && m->trailer_id == 20) header = m.get();
    }
    if (!combine || !combine->isCombine() || !header) return nullptr;
    Farm& field = *main.map->farms.at(1)->GetComponent<Farm>();
    const auto& loop = field.auto_drive_waypoints->children();
    const glm::vec3 a = loop[0]->position(), b = loop[1]->position();
    const glm::quat heading = Transform::EulerToQuat({0.0f, glm::degrees(std::atan2(b.x - a.x, b.z - a.z)), 0.0f});
    combine->transform().SetPositionAndRotation(a - glm::normalize(b - a) * 6.0f + glm::vec3(0, 0.6f, 0), heading);
    const glm::vec3 eye = header->HitchEyePosition() - header->transform().position();
    header->transform().SetPositionAndRotation(combine->vehicle_attach->transform().position() - eye, heading);
    header->HitchEye()->Hitch(*combine);
    combine->current_farm = &field;
    if (combine->handbrake) combine->Handbrake();
    combine->StartEngine();
    combine->Work(true);
    combine->AutoDrive();
    return combine;
}

void BM_GameplayHarvestingField1(benchmark::State& state) {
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
        Vehicle* combine = main && main->go ? SetToHarvestField1(*main) : nullptr;
        if (!combine) {
            state.SkipWithError("no combine harvesting field 1");
            return;
        }
        for (int frame = 0; frame < 120; ++frame) world.Step(kDt);
        if (!combine->working) state.SkipWithError("the combine is not harvesting");
        double rebuildMs = 0.0, otherMs = 0.0, worstMs = 0.0;
        int rebuildFrames = 0, otherFrames = 0, rebuilds = 0;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            world.Step(kDt);
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            const int rebuilt = render->lastFrameStats().chunkRebuilds;
            rebuilds += rebuilt;
            (rebuilt > 0 ? rebuildMs : otherMs) += ms;
            ++(rebuilt > 0 ? rebuildFrames : otherFrames);
            worstMs = std::max(worstMs, ms);
        }
        state.SetItemsProcessed(state.iterations());
        state.counters["tank"] = combine->combine_harvest_progress;
        state.counters["chunk_rebuilds"] = rebuilds;
        state.counters["rebuild_frames"] = rebuildFrames;
        state.counters["ms_rebuild_frame"] = rebuildFrames ? rebuildMs / rebuildFrames : 0.0;
        state.counters["ms_other_frame"] = otherFrames ? otherMs / otherFrames : 0.0;
        state.counters["ms_worst_frame"] = worstMs;
    }
    PrefsStore::SetCurrent(nullptr);
}
// 900 frames: 15 s of game time, well before the tank fills.
BENCHMARK(BM_GameplayHarvestingField1)->Unit(benchmark::kMillisecond)->Iterations(900)->UseRealTime();

}  // namespace
}  // namespace furrow
