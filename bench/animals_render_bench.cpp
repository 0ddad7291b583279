// What a full paddock costs a frame: the real gameplay scene of a new game at 1280×720 with
// its HUD, fifteen of each kind of animal in the pen (as many as ever stand there) and the
// camera framing the whole herd. Run under xvfb-run for Mesa's software GL:
//   xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/bench_animals_render_bench
// items_per_second is frames per second; Arg 1 times the same view with the herd hidden, so
// the difference is what drawing the animals costs. FURROW_ANIMALS_SHOT=<file.png> saves
// the view with the herd.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "cameras/camera_controller.h"
#include "farming/animals_management.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/scene/world.h"
#include "windowed_gameplay.h"

namespace furrow {
namespace {

constexpr AnimalsManagement::Kind kKinds[] = {AnimalsManagement::Cow, AnimalsManagement::Sheep, AnimalsManagement::Chicken,
                                              AnimalsManagement::Pig, AnimalsManagement::Turkey};

void FillThePen(AnimalsManagement& farm) {
    for (AnimalsManagement::Kind kind : kKinds) {
        while (farm.Models(kind) < AnimalsManagement::kMaxModels) farm.Spawn(kind);
    }
}

// The box round every animal standing in the pen, widened by a cow's size.
bool HerdBox(AnimalsManagement& farm, glm::vec3& low, glm::vec3& high) {
    bool any = false;
    for (auto* list : {&farm.spawned_cows, &farm.spawned_sheeps, &farm.spawned_chickens, &farm.spawned_pigs, &farm.spawned_turkeys}) {
        for (const Ref<GameObject>& animal : *list) {
            GameObject* object = animal.get();
            if (!object) continue;
            const glm::vec3 p = object->transform().position();
            low = any ? glm::min(low, p) : p;
            high = any ? glm::max(high, p) : p;
            any = true;
        }
    }
    low -= glm::vec3(1.5f, 0.0f, 1.5f);
    high += glm::vec3(1.5f, 1.6f, 1.5f);
    return any;
}

void BM_GameplayFullPaddock(benchmark::State& state) {
    WindowedGameplay game(state, {});
    if (!game.ready()) return;
    AnimalsManagement* farm = AnimalsManagement::Find();
    if (!farm || !farm->animals_holder) {
        state.SkipWithError("the gameplay scene has no animal farm");
        return;
    }
    game.Frames(120);  // the veil lifts, the farm places its starting herd
    FillThePen(*farm);
    game.Frames(30);
    glm::vec3 low(0.0f), high(0.0f);
    if (!HerdBox(*farm, low, high)) {
        state.SkipWithError("no animal stands in the pen");
        return;
    }
    if (auto* rig = game.world().FindObjectOfType<CameraController>()) rig->DisableEverything();
    Camera* camera = Camera::main();
    // From high over the paddock's north end, looking down its length: the whole herd in
    // view, its south end over the HUD's speedometer.
    const glm::vec3 centre = (low + high) * 0.5f;
    const glm::vec3 from = centre + glm::vec3(6.0f, 30.0f, 38.0f);
    auto aim = [&] {
        camera->transform().SetPosition(from);
        camera->transform().LookAt(centre);
    };
    if (state.range(0) == 1) farm->animals_holder->gameObject()->SetActive(false);
    aim();
    game.Frame();
    const char* shot = std::getenv("FURROW_ANIMALS_SHOT");
    if (shot && state.range(0) == 0) {
        aim();
        game.render().SaveScreenshot(shot);
    }
    for (auto _ : state) {
        aim();
        game.Frame();
    }
    const RenderStats& stats = game.render().lastFrameStats();
    state.SetItemsProcessed(state.iterations());
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["triangles"] = stats.trianglesDrawn;
    state.counters["shadow_casters"] = stats.shadowCasters;
    int animals = 0;
    for (AnimalsManagement::Kind kind : kKinds) animals += farm->Models(kind);
    state.counters["animals"] = animals;
}
// Arg 0: the herd is drawn; 1: hidden.
BENCHMARK(BM_GameplayFullPaddock)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

}  // namespace
}  // namespace furrow
