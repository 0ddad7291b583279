// Frame cost of the showcase scene (13 planted fields, ~20,000 plants, 50 lit meshes) at
// 1280×720 on whatever OpenGL the display offers; run under xvfb-run for Mesa's software GL:
//   xvfb-run -s "-screen 0 1280x720x24" ./bench_render_bench
//   LP_NUM_THREADS=2 xvfb-run -s "-screen 0 1280x720x24" ./bench_render_bench
// items_per_second of the frame benchmarks is frames per second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <memory>

#include "platform/app/platform_backends.h"
#include "platform/render/chunked_batch.h"
#include "platform/render/instanced_batch.h"
#include "platform/render/quality_settings.h"
#include "platform/render/render_device.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_system.h"
#include "platform/render/texture2d.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"

namespace {

using namespace furrow;

enum class Plants { Chunked, Instanced };

// The showcase with its fields drawn one way or the other.
struct ShowcaseFrame {
    World world;
    RenderSystem* render = nullptr;

    explicit ShowcaseFrame(Plants plants) {
        render = PlatformBackends::AddWindowed(world, 1280, 720, PlatformBackends::Hud::None).render;
        render->device().SetVSync(false);
        world.sceneManager().LoadScene("Showcase");
        world.Step(1.0f / 60.0f);
        if (plants == Plants::Instanced) {
            for (ChunkedBatch* chunked : world.FindObjectsOfType<ChunkedBatch>()) {
                auto* instanced = chunked->gameObject()->AddComponent<InstancedBatch>();
                instanced->columns = chunked->columns;
                instanced->chunkSize = chunked->chunkSize;
                instanced->models = chunked->models;
                instanced->material = chunked->material;
                instanced->FillGrid(chunked->fillRows, chunked->spacing, chunked->fillModel);
                chunked->SetEnabled(false);
            }
        }
        world.Step(1.0f / 60.0f);  // uploads and bakes before timing
    }
};

void BM_ShowcaseFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("needs a display: run under xvfb-run");
        return;
    }
    // Level 3 here: High with 2× MSAA switched on; 4: High with the sun's shadow map.
    const int level = static_cast<int>(state.range(1));
    QualitySettings::SetQualityLevel(std::min(level, 2));
    QualitySettings::antiAliasing = level == 3 ? 2 : 0;
    RenderSettings::shadows = level == 4;
    ShowcaseFrame frame(state.range(0) == 0 ? Plants::Chunked : Plants::Instanced);
    for (auto _ : state) frame.world.Step(1.0f / 60.0f);
    const RenderStats& stats = frame.render->lastFrameStats();
    state.SetItemsProcessed(state.iterations());
    state.counters["plants_drawn"] = stats.plantsDrawn;
    state.counters["chunks_drawn"] = stats.chunksDrawn;
    state.counters["meshes_drawn"] = stats.meshesDrawn;
    state.counters["draw_calls"] = stats.drawCalls;
    state.SetLabel(std::string(state.range(0) == 0 ? "chunk meshes" : "instancing") + ", scale " +
                   std::to_string(QualitySettings::renderScale).substr(0, 4) + (QualitySettings::antiAliasing ? ", MSAA 2x" : "") +
                   (RenderSettings::shadows ? ", shadows" : ""));
    RenderSettings::shadows = false;
    QualitySettings::SetQualityLevel(2);
    QualitySettings::antiAliasing = 0;
}
// Args: {plants: 0 chunk meshes / 1 instancing,
//        quality: 2 full size (High), 3 full size + MSAA 2x, 4 full size + shadows,
//                 1 = 75 % (Medium), 0 = 65 % (Low)}.
BENCHMARK(BM_ShowcaseFrame)
    ->Args({0, 4})->Args({0, 3})->Args({1, 3})->Args({0, 2})->Args({1, 2})->Args({0, 1})->Args({1, 1})->Args({0, 0})->Args({1, 0})
    ->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// A field's 256×256 paint mask changed and sent to the GPU every frame.
void BM_MaskUpload256(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("needs a display: run under xvfb-run");
        return;
    }
    World world;
    RenderDevice& device = PlatformBackends::AddWindowed(world, 320, 240, PlatformBackends::Hud::None).render->device();
    Texture2D mask(256, 256);
    device.NativeTexture(mask);
    int frame = 0;
    for (auto _ : state) {
        mask.rawDataMutable()[static_cast<size_t>(frame++ % (256 * 256)) * 4] ^= 0xff;
        mask.Apply();
        device.NativeTexture(mask);  // what drawing it does first: the changed pixels go up
    }
}
BENCHMARK(BM_MaskUpload256)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
