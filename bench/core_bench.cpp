// Engine core costs: a frame of many components, instantiating a field's worth of plants.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "platform/content/component_registry.h"
#include "platform/content/prefab.h"
#include "platform/content/resources.h"
#include "platform/scene/world.h"

namespace furrow {

// The smallest component that uses both per-frame calls. With Update before LateUpdate, value goes
// 0, 0.5, 0.75 and closes in on 1, so it stays bounded however many frames are timed.
class Ticker : public Component {
public:
    float value = 0;
    void Update() override { value += 1.0f; }
    void LateUpdate() override { value *= 0.5f; }
    static void Describe(FieldTable<Ticker>& t) { t.Field("value", &Ticker::value); }
};
// The prefab JSON below names this type as "Ticker" and sets its "value", so both strings must
// match the registration and Describe.
FURROW_REGISTER_COMPONENT(Ticker)

namespace {

// Update + LateUpdate of 10,000 active components (and the rest of an otherwise idle frame).
void BM_FrameWith10000Components(benchmark::State& state) {
    World world;
    for (int i = 0; i < 10000; ++i) world.CreateGameObject("t")->AddComponent<Ticker>();
    // One untimed step keeps first-frame work of the new components out of the measurement.
    world.Step(1.0f / 60.0f);
    for (auto _ : state) world.Step(1.0f / 60.0f);
    state.SetLabel("goal <= 1 ms");
}
BENCHMARK(BM_FrameWith10000Components)->Unit(benchmark::kMillisecond);

// A plant prefab of 20 objects, made 2,209 times (one 47 x 47 field).
std::string PlantPrefab() {
    std::ostringstream s;
    s << R"({"name": "plant", "components": [{"type": "Ticker", "value": 1}], "children": [)";
    // With the root these 19 leaves make 20 objects. The comma goes before each leaf but the
    // first; the last, leaf18, sits at height 0.9 with a yaw of 342.
    for (int i = 0; i < 19; ++i) {
        s << (i ? "," : "") << R"({"name": "leaf)" << i << R"(", "transform": {"position": [0, )" << i * 0.05
          << R"(, 0], "euler": [0, )" << i * 19 << R"(, 10]}})";
    }
    s << "]}";
    return s.str();
}

void BM_InstantiateFieldOfPlants(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / "furrow-bench-content";
    std::filesystem::create_directories(dir / "Plante");
    { std::ofstream(dir / "Plante" / "plant.json") << PlantPrefab(); }
    // The stream above was a temporary, so the file is already closed and complete when Load reads
    // it.
    Resources::SetRoot(dir);
    auto prefab = Resources::Load("Plante/plant");
    for (auto _ : state) {
        // Making and destroying the world is left out of the time; each iteration fills an empty
        // one.
        state.PauseTiming();
        auto world = std::make_unique<World>();
        state.ResumeTiming();
        for (int i = 0; i < 2209; ++i) {
            // Remainder and integer division give column and row: i = 48 lands at x 1, z 1.
            prefab->Instantiate(*world, glm::vec3(i % 47, 0, i / 47), glm::quat(1, 0, 0, 0));
        }
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.SetLabel("2,209 x 20 objects; goal <= 5 ms");
    // The root leaves the temporary directory before that is deleted.
    Resources::SetRoot({});
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_InstantiateFieldOfPlants)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace furrow
