#pragma once
#include <functional>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/app/platform_backends.h"

namespace furrow {

class MainGameplay;
class PrefsStore;
class RenderSystem;
class World;

// The real gameplay scene of a new game in a 1280×720 window with vsync off, started up to
// its go, with fresh in-memory preferences and no fields kept from an earlier run: what the
// render benchmarks time. Without a display, or when start-up does not reach go, the
// benchmark is skipped with an error and ready() is false. FURROW_BENCH_NO_HUD=1 in the
// environment leaves the HUD out, so the difference is what drawing it costs.
class WindowedGameplay {
public:
    static constexpr float kDt = 1.0f / 60.0f;

    struct Options {
        PlatformBackends::Hud hud = PlatformBackends::Hud::Drawn;
        // Each frame begins an input frame first, as the game's own loop does, so held keys
        // are read afresh every frame.
        bool inputFrames = false;
        const char* notStarted = "start-up did not reach go";
        // Writes what the game starts from (graphics tier, fields' states) into the fresh
        // preferences before the scene loads.
        std::function<void()> prefs = nullptr;
    };

    WindowedGameplay(benchmark::State& state, const Options& options);
    ~WindowedGameplay();
    WindowedGameplay(const WindowedGameplay&) = delete;
    WindowedGameplay& operator=(const WindowedGameplay&) = delete;

    bool ready() const { return main_ != nullptr; }
    World& world() { return *world_; }
    RenderSystem& render() { return *render_; }
    MainGameplay& main() { return *main_; }

    void Frame();
    void Frames(int count);
    // With FURROW_BENCH_SHOTS=<folder> in the environment, saves this frame's picture there as
    // <name>.png, so two builds' pictures of the same frames can be compared.
    void KeepPicture(const std::string& name);

private:
    bool inputFrames_;
    std::unique_ptr<PrefsStore> store_;
    std::unique_ptr<World> world_;
    RenderSystem* render_ = nullptr;
    MainGameplay* main_ = nullptr;
};

}  // namespace furrow
