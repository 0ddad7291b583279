// Building the world over several frames, the opening sequence and leaving for the menu.
#include "core/game_session.h"
#include "core/level.h"
#include "farming/basic_painting.h"
#include "gameplay/main_gameplay.h"
#include "platform/audio/audio_listener.h"
#include "platform/content/prefab.h"
#include "platform/scene/log.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"
#include "vehicles/skid_marks.h"
#include "platform/ui/ui_system.h"

namespace furrow {

Task MainGameplay::StartUp() {
    if (GameSession* s = session_.get()) s->paused = false;
    // Driving, Tab switches vehicles; the pause menu takes it back for its buttons.
    if (UiSystem* ui = UiSystem::Current()) ui->tabNavigates = false;
    // Silent while the world is built: the opening sequence brings the player's volume.
    AudioListener::SetVolume(0.0f);
    const int map_id = playStart.map_id = 0;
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
    playStart.tempMap = root;
    playStart.map = record;
    playStart.basic_painting = root->GetComponent<BasicPainting>();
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
    HandOutSkidMarks();
    Time::timeScale = 1.0f;
    display.ShowSpeedUnit();
    // The wheel shows once the controls are set up after the opening, not under the veil.
    controls.HideSteeringWheel();
    mirrors.SetUpMirrorImages(CurrentVehicle());
    ApplyGlassLook();
    SwitchUIMirrors(true);
    PlainBumpMaterials();
    if (GameObject* holder = Pause_Holder.get()) holder->SetActive(false);
    controls.last_update_fwgear = Time::time;
    playStart.Begin(Time::time);
    if (GameSession* s = session_.get()) s->started = true;
}

// One renderer of skid marks for the whole fleet, at the origin (its marks are in world space).
void MainGameplay::HandOutSkidMarks() {
    if (skidmarks.empty()) return;
    GameObject* made = skidmarks.get()->Instantiate(*World::Current(), glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    skid_marks_ = made->GetComponent<SkidMarks>();
    if (!skid_marks_) Log::Error("the skid-mark template '" + skidmarks.path() + "' has no SkidMarks");
    for (Vehicle* v : fleet.Vehicles()) v->skidmarks = skid_marks_;
}

// ---------------------------------------------------------------- opening sequence

void MainGameplay::CheckOpeningSequence() {
    if (playStart.OpeningDue(Time::time, kOpeningDelay)) RunOpeningSequence();
}

void MainGameplay::RunOpeningSequence() {
    playStart.doneOnce = true;
    AudioListener::SetPause(false);
    AudioListener::SetVolume(Level::GetVolume());
    controls.ChooseStartingGear(CurrentVehicle());
    StartStopEngine(true);
    veil.fade_to_transparent = true;
    // A new player's opening cinematic comes in here with the intro; until then the
    // tutorial's welcome panel starts a new game.
    if (Tutorial* t = tutorial.get()) t->Begin();
    SetGUISteering();
}

// ---------------------------------------------------------------- leaving to the menu

void MainGameplay::MainMenu() {
    if (veil.BeginLeaving()) StartTask(veil.FadeInToMenu());
}

}  // namespace furrow
