// The real gameplay scene in a 1280×720 window with its HUD, the tractor driving north past
// field 1's ripe wheat (the field on its left, in view of the camera behind it): by day at
// noon and by night at half past nine with the low beam on, at the default graphics tier
// (0) and the highest (3). Run under xvfb-run for Mesa's software GL, with the default
// rasteriser threads and with two:
//   xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/bench_day_night_bench
//   LP_NUM_THREADS=2 xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/bench_day_night_bench
// items_per_second is frames per second; mean_draw_calls and mean_triangles are per frame over
// the timed frames; all_threads_cpu_ms the CPU time of all the process's threads a frame (the
// rasteriser's too); slowest_kmh the tractor's lowest speed over them (it drives all along).
// FURROW_BENCH_NO_HUD=1 times the frames without the HUD; FURROW_BENCH_SHOTS=<folder> keeps
// each case's picture of the frame before the timed ones there.
// BM_GameplayDrivingPastRipeFieldInRain: the same at noon at tier 0, in the rain.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "core/level.h"
#include "farming/farm.h"
#include "gameplay/main_gameplay.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/render_system.h"
#include "platform/scene/world.h"
#include "platform/weather/weather.h"
#include "vehicles/vehicle.h"
#include "vehicles/vehicle_controller.h"
#include "frame_cpu_meter.h"
#include "windowed_gameplay.h"

namespace furrow {
namespace {

void DriveNorthPastField1(benchmark::State& state, WindowedGameplay& game, bool night, const std::string& picture,
                          int rainCode = -1) {
    MainGameplay& main = game.main();
    game.Frames(120);  // past the opening: the engine runs
    // At the field's south-east corner, a few metres out, heading north along its side;
    // back there every few seconds, before it has driven past.
    const Farm* wheat = main.map->farms.at(1)->GetComponent<Farm>();
    const glm::vec3 start = wheat->transform().position() + glm::vec3(wheat->Side() + 6.0f, 0.6f, 4.0f);
    Vehicle* tractor = main.CurrentVehicle();
    auto toStart = [&] {
        tractor->transform().SetPositionAndRotation(start, Transform::EulerToQuat({0.0f, 0.0f, 0.0f}));
        tractor->body()->SetVelocity(glm::vec3(0.0f));
    };
    toStart();
    for (Weather* w : game.world().FindObjectsOfType<Weather>()) {
        w->Hour = night ? 21.5f : 12.0f;
        w->dayLengthMinutes = 0.0f;  // the hour stands while it is measured
        if (rainCode >= 0) {
            w->forecastMaxMinutes = 0.0f;  // it keeps raining while it is measured
            w->weather = rainCode;
        }
    }
    if (night) main.HeadlightsPhase();
    Input::FeedKey("W", true);
    game.Frames(120);  // up to speed, and the air full of rain when it rains
    game.KeepPicture(picture);
    // Back along the road to the start's line, driving on as it was: stopped there, the
    // tractor would take seconds in its high gear to get going again, timing a still scene.
    auto backAlongTheField = [&] {
        const glm::vec3 at = tractor->transform().position();
        tractor->transform().SetPositionAndRotation({at.x, at.y, start.z}, tractor->transform().rotation());
    };
    int frames = 0;
    const FrameCpuMeter cpu;
    double drawCalls = 0.0, triangles = 0.0;  // summed over the frames: the last one alone varies
    float slowest = 1e9f;
    for (auto _ : state) {
        if (++frames % 300 == 0) {
            state.PauseTiming();
            backAlongTheField();
            state.ResumeTiming();
        }
        game.Frame();
        drawCalls += game.render().lastFrameStats().drawCalls;
        triangles += game.render().lastFrameStats().trianglesDrawn;
        slowest = std::min(slowest, tractor->SpeedKmh());
    }
    cpu.Report(state);
    Input::FeedKey("W", false);
    const RenderStats& stats = game.render().lastFrameStats();
    state.SetItemsProcessed(state.iterations());
    state.counters["plants_drawn"] = stats.plantsDrawn;
    state.counters["meshes_drawn"] = stats.meshesDrawn;
    state.counters["triangles_drawn"] = stats.trianglesDrawn;
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["mean_draw_calls"] = drawCalls / std::max(frames, 1);
    state.counters["mean_triangles"] = triangles / std::max(frames, 1);
    state.counters["lights"] = stats.lights;
    if (const VehicleController* c = tractor->vehicleController.get()) state.counters["speed_kmh"] = c->vehicleSpeed_Km;
    state.counters["slowest_kmh"] = slowest;
}

// Arg 0: the hour (12 or 21, the latter read as 21:30 with the low beam on); arg 1: the tier.
void BM_GameplayDrivingPastRipeField(benchmark::State& state) {
    const bool night = state.range(0) != 12;
    auto tier = [&] {
        Input::Reset();
        Level::SetDeviceRange(static_cast<int>(state.range(1)));
    };
    {
        WindowedGameplay game(state, {.inputFrames = true, .prefs = tier});
        const std::string picture = "day_night_" + std::to_string(state.range(0)) + "_tier" + std::to_string(state.range(1));
        if (game.ready()) DriveNorthPastField1(state, game, night, picture);
    }
    Input::Reset();
}
BENCHMARK(BM_GameplayDrivingPastRipeField)
    ->Args({12, 0})
    ->Args({21, 0})
    ->Args({12, 3})
    ->Args({21, 3})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->UseRealTime();

// The same drive at noon in the rain (code 3) at the default tier: what the drops cost.
void BM_GameplayDrivingPastRipeFieldInRain(benchmark::State& state) {
    {
        WindowedGameplay game(state, {.inputFrames = true, .prefs = [] {
                                          Input::Reset();
                                          Level::SetDeviceRange(0);
                                      }});
        if (game.ready()) DriveNorthPastField1(state, game, false, "day_night_rain_tier0", 3);
    }
    Input::Reset();
}
BENCHMARK(BM_GameplayDrivingPastRipeFieldInRain)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

}  // namespace
}  // namespace furrow
