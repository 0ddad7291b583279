// Frame rate of real gameplay at 1280×720 with the whole starting fleet in view (the two
// tractors' worth of machines every new game parks at the farm: tractor, combine, plough,
// seeder, trailer and headers, each drawn by its model), the HUD on, on whatever OpenGL the
// display offers; run under xvfb-run for Mesa's software GL, with its default threads and
// with two:
//   xvfb-run -s "-screen 0 1280x720x24" build/release/bench/bench_fleet_render_bench
//   LP_NUM_THREADS=2 xvfb-run -s "-screen 0 1280x720x24" build/release/bench/bench_fleet_render_bench
// items_per_second is frames per second; a first argument of 1 times the same view with the
// machines hidden, so the difference is what drawing them costs; the second argument is the
// graphics tier (0 the default, 2 a high-end device's). FURROW_FLEET_SHOT=<file.png> saves the view.
// Also the time to read every machine model from disk.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "cameras/camera_controller.h"
#include "core/level.h"
#include "farming/trailer.h"
#include "gameplay/main_gameplay.h"
#include "platform/app/picture_studio.h"
#include "platform/app/platform_backends.h"
#include "platform/content/model.h"
#include "platform/content/resources.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/camera.h"
#include "platform/render/render_device.h"
#include "platform/render/render_system.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"
#include "vehicles/vehicle.h"
#include "frame_cpu_meter.h"

namespace furrow {
namespace {

constexpr float kDt = 1.0f / 60.0f;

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
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("needs a display: run under xvfb-run");
        return;
    }
    auto store = PrefsStore::InMemory();
    PrefsStore::SetCurrent(store.get());
    Level::SetDeviceRange(static_cast<int>(state.range(1)));
    {
        World world;
        world.SetPrefs(store.get());
        RenderSystem* render = PlatformBackends::AddWindowed(world, 1280, 720).render;
        render->device().SetVSync(false);
        world.sceneManager().LoadScene("Gameplay");
        MainGameplay* main = MainGameplay::Find();
        for (int frame = 0; main && !main->go && frame < 600; ++frame) world.Step(kDt);
        if (!main || !main->go) {
            state.SkipWithError("start-up did not reach go");
        } else {
            for (int frame = 0; frame < 120; ++frame) world.Step(kDt);  // the fleet settles, the veil lifts
            if (auto* rig = world.FindObjectOfType<CameraController>()) rig->DisableEverything();
            glm::vec3 low(0.0f), high(0.0f);
            FleetBox(*main, low, high);
            Camera* camera = Camera::main();
            const glm::vec3 centre = (low + high) * 0.5f;
            const glm::vec3 from = PictureStudio::FramingPosition(centre, high - low, glm::normalize(glm::vec3(0.6f, 0.5f, 1.0f)),
                                                                  camera->fieldOfView, 1280.0f / 720.0f);
            auto aim = [&] {
                camera->transform().SetPosition(from);
                camera->transform().LookAt(centre);
            };
            if (state.range(0) == 1) {
                for (auto& v : main->vehicles) {
                    if (Vehicle* vehicle = v.get()) vehicle->gameObject()->SetActive(false);
                }
                for (auto& m : main->machineries) {
                    if (Trailer* machine = m.get()) machine->gameObject()->SetActive(false);
                }
            }
            aim();
            world.Step(kDt);
            if (const char* shot = std::getenv("FURROW_FLEET_SHOT")) {
                aim();
                render->SaveScreenshot(shot);
            }
            const FrameCpuMeter cpu;
            for (auto _ : state) {
                aim();
                world.Step(kDt);
            }
            cpu.Report(state);
            const RenderStats& stats = render->lastFrameStats();
            state.SetItemsProcessed(state.iterations());
            state.counters["meshes_drawn"] = stats.meshesDrawn;
            state.counters["draw_calls"] = stats.drawCalls;
            state.counters["machines"] = static_cast<double>(main->vehicles.size() + main->machineries.size());
        }
    }
    PrefsStore::SetCurrent(nullptr);
}
BENCHMARK(BM_GameplayFleetInView)->ArgsProduct({{0, 1}, {0, 2}})->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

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
