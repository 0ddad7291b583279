// Machine models: reading tractor0's glTF file into the game's meshes, compiling its prefab
// around it, and spawning it once both are made (which reads no file).
//   build/release/bench/bench_models_bench
#include <benchmark/benchmark.h>

#include "platform/content/model.h"
#include "platform/content/prefab.h"
#include "platform/content/resources.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/world.h"

namespace furrow {
namespace {

void BM_ReadTractorModel(benchmark::State& state) {
    int triangles = 0;
    for (auto _ : state) {
        // Without this only the first iteration would read the file; the rest would time a cache
        // lookup.
        Resources::Clear();
        triangles = Resources::LoadModel("Models/tractor0")->triangleCount();
    }
    state.counters["triangles"] = triangles;
}
BENCHMARK(BM_ReadTractorModel)->Unit(benchmark::kMillisecond);

void BM_FirstTractorFromColdContent(benchmark::State& state) {
    auto prefs = PrefsStore::InMemory();
    PrefsStore::SetCurrent(prefs.get());
    for (auto _ : state) {
        // Each iteration starts with no cached content, so the time covers model, prefab and
        // spawn, plus making and destroying the world.
        Resources::Clear();
        World world;
        Resources::Load("Vehicles/tractor0")->Instantiate(world);
    }
    // The current store is held as a raw pointer, so it is unset before prefs goes out of scope.
    PrefsStore::SetCurrent(nullptr);
}
BENCHMARK(BM_FirstTractorFromColdContent)->Unit(benchmark::kMillisecond);

void BM_SpawnCompiledTractor(benchmark::State& state) {
    auto prefs = PrefsStore::InMemory();
    PrefsStore::SetCurrent(prefs.get());
    {
        // The inner block destroys the world while its store is still current.
        World world;
        auto prefab = Resources::Load("Vehicles/tractor0");
        // One spawn before the loop gets the first-time work done, leaving only repeat spawns to
        // be timed.
        world.DestroyImmediate(prefab->Instantiate(world));
        // Destroying is part of the measured time, and keeps the world from growing with the
        // iteration count.
        for (auto _ : state) world.DestroyImmediate(prefab->Instantiate(world));
    }
    PrefsStore::SetCurrent(nullptr);
}
BENCHMARK(BM_SpawnCompiledTractor)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace furrow
