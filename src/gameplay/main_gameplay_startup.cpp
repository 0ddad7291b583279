// Building the world over several frames, the opening sequence and leaving for the menu.
#include "core/game_session.h"
#include "core/level.h"
#include "farming/basic_painting.h"
#include "gameplay/main_gameplay.h"
#include "platform/scene/log.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"

namespace furrow {

Task MainGameplay::StartUp() {
    if (GameSession* s = session_.get()) s->paused = false;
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
    clock.WeatherTime();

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
    worldSave.FleetBuilt();
    fleet.PickDrivenVehicle(Level::GetLastDrivingVehicle());
    enableDisableWheels(currVehicle);
    if (Vehicle* driven = CurrentVehicle()) RigStart(*driven);
    DeviceRange();
    SecondStep();
}

void MainGameplay::SecondStep() {
    Time::timeScale = 1.0f;
    display.ShowSpeedUnit();
    mirrors.SetUpMirrorImages(CurrentVehicle());
    SwitchUIMirrors(true);
    if (GameObject* holder = Pause_Holder.get()) holder->SetActive(false);
    initial_last_update = Time::time;
    controls.last_update_fwgear = Time::time;
    go = true;
    if (GameSession* s = session_.get()) s->started = true;
}

// ---------------------------------------------------------------- opening sequence

void MainGameplay::CheckOpeningSequence() {
    if (doneOnce || Time::time - initial_last_update <= kOpeningDelay) return;
    RunOpeningSequence();
}

void MainGameplay::RunOpeningSequence() {
    doneOnce = true;
    controls.ChooseStartingGear(CurrentVehicle());
    StartStopEngine(true);
    veil.fade_to_transparent = true;
    // A new player's opening cinematic comes in here with the intro.
    SetGUISteering();
}

// ---------------------------------------------------------------- leaving to the menu

void MainGameplay::MainMenu() {
    if (veil.BeginLeaving()) StartTask(veil.FadeInToMenu());
}

}  // namespace furrow
