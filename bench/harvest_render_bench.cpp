// The real gameplay scene drawn at 1280×720 while the starting combine harvests field 1's
// ripe wheat by auto drive, as a new player does: the chunks the header cuts through are
// baked again as it goes. items_per_second is frames per second; the counters compare the
// frames that rebuilt a chunk with the others (the spike a cut costs); peak_rss_mb is the
// process's peak resident memory so far. The arguments are the graphics tier (0 the
// default, 3 the highest) and the hour (12 midday, 21 read as 21:30, dark, the lights on). Run under xvfb-run for
// Mesa's software GL, with the default rasteriser threads and with two:
//   xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/bench_harvest_render_bench
//   LP_NUM_THREADS=2 xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/bench_harvest_render_bench
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include <benchmark/benchmark.h>

#include "core/level.h"
#include "farming/farm.h"
#include "farming/trailer_attach.h"
#include "gameplay/main_gameplay.h"
#include "platform/render/render_system.h"
#include "platform/scene/world.h"
#include "platform/weather/weather.h"
#include "frame_cpu_meter.h"
#include "windowed_gameplay.h"

namespace furrow {
namespace {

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
    const char* noCombine = "no combine harvesting field 1";
    const int tier = static_cast<int>(state.range(0));
    const bool night = state.range(1) != 12;
    WindowedGameplay game(state, {.hud = PlatformBackends::Hud::None,
                                  .notStarted = noCombine,
                                  .prefs = [&] { Level::SetDeviceRange(tier); }});
    Vehicle* combine = game.ready() ? SetToHarvestField1(game.main()) : nullptr;
    if (!combine) {
        if (game.ready()) state.SkipWithError(noCombine);
        return;
    }
    for (Weather* w : game.world().FindObjectsOfType<Weather>()) {
        w->Hour = night ? 21.5f : 12.0f;
        w->dayLengthMinutes = 0.0f;  // the hour stands while it is measured
    }
    if (night) game.main().HeadlightsPhase();
    game.Frames(120);
    if (!combine->working) state.SkipWithError("the combine is not harvesting");
    double rebuildMs = 0.0, otherMs = 0.0, worstMs = 0.0;
    int rebuildFrames = 0, otherFrames = 0, rebuilds = 0;
    const FrameCpuMeter cpu;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        game.Frame();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        const int rebuilt = game.render().lastFrameStats().chunkRebuilds;
        rebuilds += rebuilt;
        (rebuilt > 0 ? rebuildMs : otherMs) += ms;
        ++(rebuilt > 0 ? rebuildFrames : otherFrames);
        worstMs = std::max(worstMs, ms);
    }
    cpu.Report(state);
    state.SetItemsProcessed(state.iterations());
    state.counters["tank"] = combine->combine_harvest_progress;
    state.counters["chunk_rebuilds"] = rebuilds;
    state.counters["rebuild_frames"] = rebuildFrames;
    state.counters["ms_rebuild_frame"] = rebuildFrames ? rebuildMs / rebuildFrames : 0.0;
    state.counters["ms_other_frame"] = otherFrames ? otherMs / otherFrames : 0.0;
    state.counters["ms_worst_frame"] = worstMs;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_mb"] = usage.ru_maxrss / 1024.0;
}
// 900 frames: 15 s of game time, well before the tank fills.
BENCHMARK(BM_GameplayHarvestingField1)->ArgsProduct({{0, 3}, {12, 21}})->Unit(benchmark::kMillisecond)->Iterations(900)->UseRealTime();

}  // namespace
}  // namespace furrow
