/*
 * Loads the gameplay scene in a window on an in-memory store and steps it until go, after which
 * the benchmark drives it through Frame. main_ is set only then; a failed start marks the state
 * skipped.
 */
#include "windowed_gameplay.h"

#include <cstdlib>
#include <filesystem>

#include "core/image_saver.h"
#include "core/plant_saver.h"
#include "gameplay/main_gameplay.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/render_device.h"
#include "platform/render/render_system.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/world.h"

namespace furrow {

namespace {
constexpr int kWidth = 1280, kHeight = 720;
constexpr int kMostStartFrames = 600;

// FURROW_BENCH_NO_HUD=1 times the same frames without the HUD, so the difference is its cost.
PlatformBackends::Hud HudFor(PlatformBackends::Hud asked) {
    // Only the variable's presence counts, so a value of 0 also turns the HUD off.
    return std::getenv("FURROW_BENCH_NO_HUD") ? PlatformBackends::Hud::None : asked;
}
}  // namespace

WindowedGameplay::WindowedGameplay(benchmark::State& state, const Options& options) : inputFrames_(options.inputFrames) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("needs a display: run under xvfb-run");
        return;
    }
    store_ = PrefsStore::InMemory();
    PrefsStore::SetCurrent(store_.get());
    ImageSaver::Clear();
    PlantSaver::Clear();
    // Called with the store current and the scene not yet loaded, so its settings are in place
    // when start-up runs.
    if (options.prefs) options.prefs();
    world_ = std::make_unique<World>();
    world_->SetPrefs(store_.get());
    render_ = PlatformBackends::AddWindowed(*world_, kWidth, kHeight, HudFor(options.hud)).render;
    render_->device().SetVSync(false);
    world_->sceneManager().LoadScene("Gameplay");
    MainGameplay* main = MainGameplay::Find();
    for (int frame = 0; main && !main->go && frame < kMostStartFrames; ++frame) Frame();
    if (main && main->go) {
        main_ = main;
    } else {
        state.SkipWithError(options.notStarted);
    }
}

WindowedGameplay::~WindowedGameplay() {
    // No store means the constructor returned early for want of a display, before touching the
    // current store.
    if (!store_) return;
    // The world was given a raw pointer to the store, so it goes first, while the store still
    // exists.
    world_.reset();
    PrefsStore::SetCurrent(nullptr);
}

void WindowedGameplay::Frame() {
    if (inputFrames_) Input::BeginFrame();
    world_->Step(kDt);
}

void WindowedGameplay::Frames(int count) {
    for (int frame = 0; frame < count; ++frame) Frame();
}

void WindowedGameplay::KeepPicture(const std::string& name) {
    const char* folder = std::getenv("FURROW_BENCH_SHOTS");
    if (!folder || !render_) return;
    render_->SaveScreenshot((std::filesystem::path(folder) / (name + ".png")).string());
}

}  // namespace furrow
