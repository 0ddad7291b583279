// Headless creation of the gameplay scene on a never-written store, up to the frame on
// which the controller reaches go (both world scenes loaded, the starting fleet spawned).
#include <memory>

#include <benchmark/benchmark.h>

#include "core/level.h"
#include "gameplay/main_gameplay.h"
#include "platform/content/resources.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"

namespace furrow {
namespace {

void StartGameplayUntilGo(benchmark::State& state, int tier) {
    int frames = 0;
    for (auto _ : state) {
        auto store = PrefsStore::InMemory();
        PrefsStore::SetCurrent(store.get());
        Level::SetDeviceRange(tier);
        {
            World world;
            world.SetPrefs(store.get());
            world.sceneManager().LoadScene("Gameplay");
            MainGameplay* main = MainGameplay::Find();
            frames = 0;
            while (main && !main->go && frames < 600) {
                world.Step(1.0f / 60.0f);
                ++frames;
            }
            if (!main || !main->go) state.SkipWithError("start-up did not reach go");
        }
        PrefsStore::SetCurrent(nullptr);
    }
    state.counters["frames_to_go"] = frames;
}

// The first world: content is read from disk in the first iteration only, as in a player's
// first game; later iterations find it cached, as every later entry to gameplay does.
void BM_GameplayUntilGo_Tier0(benchmark::State& state) { StartGameplayUntilGo(state, 0); }
void BM_GameplayUntilGo_Tier2(benchmark::State& state) { StartGameplayUntilGo(state, 2); }

void BM_GameplayUntilGo_ColdContent(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Resources::Clear();
        state.ResumeTiming();
        auto store = PrefsStore::InMemory();
        PrefsStore::SetCurrent(store.get());
        Level::SetDeviceRange(2);
        World world;
        world.SetPrefs(store.get());
        world.sceneManager().LoadScene("Gameplay");
        MainGameplay* main = MainGameplay::Find();
        for (int frame = 0; main && !main->go && frame < 600; ++frame) world.Step(1.0f / 60.0f);
        PrefsStore::SetCurrent(nullptr);
    }
}

BENCHMARK(BM_GameplayUntilGo_ColdContent)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GameplayUntilGo_Tier0)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_GameplayUntilGo_Tier2)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace furrow
