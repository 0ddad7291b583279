// Building the world over several frames, the opening sequence and the loading veil.
#include <algorithm>

#include "core/level.h"
#include "farming/basic_painting.h"
#include "gameplay/main_gameplay.h"
#include "platform/content/resources.h"
#include "platform/scene/log.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"

namespace furrow {

namespace {
constexpr float kVeilFadeSeconds = 1.0f;
constexpr float kMenuFadeStep = 1.0f / MainGameplay::kMenuFadeFrames;
}  // namespace

Task MainGameplay::StartUp() {
    paused = false;
    map_id = 0;
    World& world = *World::Current();

    // The world itself: each load completes on a later frame, so the screen never freezes.
    const std::string worldScene = "Maps/Map" + std::to_string(map_id);
    AsyncOperation worldLoad = world.sceneManager().LoadSceneAsync(worldScene, LoadSceneMode::Additive);
    co_await worldLoad;
    if (!worldLoad.error().empty()) {
        Log::Error("the game cannot start without its world '" + worldScene + "'");
        co_return;
    }
    GameObject* root = world.Find("Map" + std::to_string(map_id));
    Map* record = root ? root->GetComponent<Map>() : nullptr;
    if (!record) {
        Log::Error("the world scene '" + worldScene + "' has no root object 'Map" + std::to_string(map_id) +
                   "' with a Map record");
        co_return;
    }
    tempMap = root;
    map = record;
    basic_painting = root->GetComponent<BasicPainting>();
    WeatherTime();

    // Scenery that weak devices go without.
    if (Level::GetDeviceRange() > 0) {
        const std::string scenery = "Map" + std::to_string(map_id) + "_B";
        AsyncOperation sceneryLoad = world.sceneManager().LoadSceneAsync(scenery, LoadSceneMode::Additive);
        co_await sceneryLoad;
        if (!sceneryLoad.error().empty()) Log::Warning("playing without the scenery of '" + scenery + "'");
    }

    if (Level::GetSavedOnce() == 1) {
        SpawnSavedItems();
    } else {
        SpawnStartingVehicles();
    }
    fleetBuilt_ = true;
    PickDrivenVehicle();
    enableDisableWheels(currVehicle);
    if (Vehicle* driven = CurrentVehicle()) RigStart(*driven);
    DeviceRange();
    SecondStep();
}

void MainGameplay::PickDrivenVehicle() {
    // The stored index names a place in the rebuilt fleet; a store that no longer matches the
    // fleet (an edited file, a machine whose model is gone) falls back to the first vehicle.
    const int stored = Level::GetLastDrivingVehicle();
    const bool valid = stored >= 0 && stored < static_cast<int>(vehicles.size());
    if (!valid && !vehicles.empty()) {
        Log::Warning("the driven vehicle " + std::to_string(stored) + " is not in the fleet of " +
                     std::to_string(vehicles.size()) + "; driving the first");
    }
    currVehicle = valid ? stored : 0;
    if (vehicles.empty()) Log::Error("the player owns no vehicle to drive");
}

void MainGameplay::SecondStep() {
    Time::timeScale = 1.0f;
    ShowSpeedUnit();
    SetUpMirrorImages();
    SwitchUIMirrors(true);
    if (GameObject* holder = Pause_Holder.get()) holder->SetActive(false);
    initial_last_update = Time::time;
    last_update_fwgear = Time::time;
    go = true;
    global_go = true;
}

// ---------------------------------------------------------------- opening sequence

void MainGameplay::CheckOpeningSequence() {
    if (doneOnce || Time::time - initial_last_update <= kOpeningDelay) return;
    RunOpeningSequence();
}

void MainGameplay::RunOpeningSequence() {
    doneOnce = true;
    StartStopEngine(true);
    fade_to_transparent = true;
    // A new player's opening cinematic comes in here with the intro.
    SetGUISteering();
}

Task MainGameplay::FadeVeilOut() {
    veilFading_ = true;
    Widget* veil = load_transition.get();
    const float from = veil ? veil->alpha : 0.0f;
    for (float elapsed = 0.0f; elapsed < kVeilFadeSeconds;) {
        co_await NextFrame();
        elapsed += Time::unscaledDeltaTime;
        if (Widget* w = load_transition.get()) w->alpha = from * (1.0f - std::min(elapsed / kVeilFadeSeconds, 1.0f));
    }
    if (Widget* w = load_transition.get()) {
        w->alpha = 0.0f;
        w->gameObject()->SetActive(false);
    }
    fade_to_transparent = false;
    veilFading_ = false;
}

// ---------------------------------------------------------------- leaving to the menu

void MainGameplay::MainMenu() {
    if (leavingToMenu_) return;
    leavingToMenu_ = true;
    StartTask(FadeVeilInToMenu());
}

Task MainGameplay::FadeVeilInToMenu() {
    ShowVeil(0.0f);
    // The fade counts frames, not seconds: a paused game (time scale 0) still leaves.
    float elapsed = 0.0f;
    for (int frame = 0; frame < kMenuFadeFrames; ++frame) {
        if (Widget* w = load_transition.get()) w->alpha = std::min(elapsed, 1.0f);
        elapsed += kMenuFadeStep;
        co_await NextFrame();
    }
    if (Widget* w = load_transition.get()) w->alpha = 1.0f;
    Level::loadGame = 0;
    World::Current()->sceneManager().LoadSceneAsync("LoadGameplay");
}

}  // namespace furrow
