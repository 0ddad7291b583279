// Frame rate of real gameplay at 1280×720 with the whole starting fleet in view (the two
// tractors' worth of machines every new game parks at the farm: tractor, combine, plough,
// seeder, trailer and headers, each drawn by its model), the HUD on, on whatever OpenGL the
// display offers; run under xvfb-run for Mesa's software GL, with its default threads and
// with two:
//   xvfb-run -s "-screen 0 1280x720x24" build/release/bench/bench_fleet_render_bench
//   LP_NUM_THREADS=2 xvfb-run -s "-screen 0 1280x720x24" build/release/bench/bench_fleet_render_bench
// items_per_second is frames per second. FURROW_FLEET_SHOT=<file.png> saves the view timed.
// Also the time to read every machine model from disk.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "cameras/camera_controller.h"
#include "core/level.h"
#include "farming/trailer.h"
#include "gameplay/main_gameplay.h"
#include "platform/app/picture_studio.h"
#include "platform/content/model.h"
#include "platform/content/resources.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/scene/world.h"
#include "vehicles/vehicle.h"
#include "windowed_gameplay.h"

namespace furrow {
namespace {

// The box round the machines of the fleet, from their positions, widened by a machine's size.
void FleetBox(MainGameplay& main, glm::vec3& low, glm::vec3& high) {
    bool any = false;
    auto add = [&](const glm::vec3& p) {
        low = any ? glm::min(low, p) : p;
        high = any ? glm::max(high, p) : p;
        any = true;
    };
    for (auto& v : main.vehicles) {
        if (Vehicle* vehicle = v.get()) add(vehicle->transform().position());
    }
    for (auto& m : main.machineries) {
        if (Trailer* machine = m.get()) add(machine->transform().position());
    }
    low -= glm::vec3(4.0f, 0.0f, 4.0f);
    high += glm::vec3(4.0f, 4.0f, 4.0f);
}

void BM_GameplayFleetInView(benchmark::State& state) {
    WindowedGameplay game(state, {.prefs = [] { Level::SetDeviceRange(2); }});
    if (!game.ready()) return;
    MainGameplay& main = game.main();
    game.Frames(120);  // the fleet settles, the veil lifts
    if (auto* rig = game.world().FindObjectOfType<CameraController>()) rig->DisableEverything();
    glm::vec3 low(0.0f), high(0.0f);
    FleetBox(main, low, high);
    Camera* camera = Camera::main();
    const glm::vec3 centre = (low + high) * 0.5f;
    const glm::vec3 from = PictureStudio::FramingPosition(centre, high - low, glm::normalize(glm::vec3(0.6f, 0.5f, 1.0f)),
                                                          camera->fieldOfView, 1280.0f / 720.0f);
    auto aim = [&] {
        camera->transform().SetPosition(from);
        camera->transform().LookAt(centre);
    };
    aim();
    game.Frame();
    if (const char* shot = std::getenv("FURROW_FLEET_SHOT")) {
        aim();
        game.render().SaveScreenshot(shot);
    }
    for (auto _ : state) {
        aim();
        game.Frame();
    }
    const RenderStats& stats = game.render().lastFrameStats();
    state.SetItemsProcessed(state.iterations());
    state.counters["meshes_drawn"] = stats.meshesDrawn;
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["machines"] = static_cast<double>(main.vehicles.size() + main.machineries.size());
}
BENCHMARK(BM_GameplayFleetInView)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

// Every model under content/Models read from disk and turned into the game's meshes.
void BM_ReadAllModels(benchmark::State& state) {
    int models = 0, triangles = 0;
    for (auto _ : state) {
        Resources::Clear();
        models = triangles = 0;
        for (const auto& file : std::filesystem::directory_iterator(Resources::Root() / "Models")) {
            if (file.path().extension() != ".glb") continue;
            triangles += Resources::LoadModel("Models/" + file.path().stem().string())->triangleCount();
            ++models;
        }
    }
    state.counters["models"] = models;
    state.counters["triangles"] = triangles;
}
BENCHMARK(BM_ReadAllModels)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace furrow
