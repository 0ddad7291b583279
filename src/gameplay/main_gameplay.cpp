// Creation, the per-frame work, pause and the state dump of the gameplay controller.
#include "gameplay/main_gameplay.h"

#include "core/level.h"
#include "gameplay/gameplay_tester_hooks.h"
#include "platform/content/component_registry.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"
#include "platform/services/services.h"
#include "vehicles/vehicle_controller.h"

namespace furrow {

void MainGameplay::Describe(FieldTable<MainGameplay>& t) {
    t.Field("load_transition", &MainGameplay::load_transition)
        .Field("Pause_Holder", &MainGameplay::Pause_Holder)
        .Field("cloud_parent", &MainGameplay::cloud_parent)
        .Field("weather", &MainGameplay::weather)
        .Field("btn_mirrors", &MainGameplay::btn_mirrors)
        .Field("ui_mirror_l", &MainGameplay::ui_mirror_l)
        .Field("ui_mirror_r", &MainGameplay::ui_mirror_r)
        .Field("ui_mirror_left", &MainGameplay::ui_mirror_left)
        .Field("ui_mirror_right", &MainGameplay::ui_mirror_right)
        .Field("map_id", &MainGameplay::map_id)
        .Field("main_camera", &MainGameplay::main_camera)
        .Field("main_panels", &MainGameplay::main_panels)
        .Field("Panel_Walking_Left", &MainGameplay::Panel_Walking_Left)
        .Field("Panel_Walking_Right", &MainGameplay::Panel_Walking_Right)
        .Field("Panel_Fuel_0", &MainGameplay::Panel_Fuel_0)
        .Field("Panel_Fuel_1", &MainGameplay::Panel_Fuel_1)
        .Field("Panel_Fuel_Wait", &MainGameplay::Panel_Fuel_Wait)
        .Field("fuel_refill_audio", &MainGameplay::fuel_refill_audio)
        .Field("joystick_left", &MainGameplay::joystick_left)
        .Field("joystick_right", &MainGameplay::joystick_right)
        .Field("btn_engine", &MainGameplay::btn_engine)
        .Field("gear_forward_sprite", &MainGameplay::gear_forward_sprite)
        .Field("gear_reverse_sprite", &MainGameplay::gear_reverse_sprite)
        .Field("headlights_off", &MainGameplay::headlights_off)
        .Field("headlights_low", &MainGameplay::headlights_low)
        .Field("headlights_high", &MainGameplay::headlights_high)
        .Field("Container_SteeringButtons", &MainGameplay::Container_SteeringButtons)
        .Field("ui_steering_wheel", &MainGameplay::ui_steering_wheel)
        .Field("container_normalpedals", &MainGameplay::container_normalpedals)
        .Field("container_sliderpedals", &MainGameplay::container_sliderpedals)
        .Field("slider_gas", &MainGameplay::slider_gas)
        .Field("slider_brake", &MainGameplay::slider_brake)
        .Field("Panel_SeedType", &MainGameplay::Panel_SeedType)
        .Field("sound_engine_start_fail", &MainGameplay::sound_engine_start_fail)
        .Field("Panel_Dashboard", &MainGameplay::Panel_Dashboard)
        .Field("Panel_Left", &MainGameplay::Panel_Left)
        .Field("Panel_Right", &MainGameplay::Panel_Right)
        .Field("val_speed", &MainGameplay::val_speed)
        .Field("val_speed_metric", &MainGameplay::val_speed_metric)
        .Field("val_time", &MainGameplay::val_time)
        .Field("progress_fuel", &MainGameplay::progress_fuel)
        .Field("val_progress_fuel", &MainGameplay::val_progress_fuel)
        .Field("progress_work", &MainGameplay::progress_work)
        .Field("val_progress_work", &MainGameplay::val_progress_work)
        .Field("total_money_label", &MainGameplay::total_money_label)
        .Field("btn_get_out", &MainGameplay::btn_get_out)
        .Field("btn_get_out2", &MainGameplay::btn_get_out2)
        .Field("detach_button", &MainGameplay::detach_button)
        .Field("sprite_handbrake", &MainGameplay::sprite_handbrake)
        .Field("autodrive_sprite", &MainGameplay::autodrive_sprite);
}

MainGameplay* MainGameplay::Find() {
    World* world = World::Current();
    GameObject* object = world ? world->Find(kObjectName) : nullptr;
    return object ? object->GetComponent<MainGameplay>() : nullptr;
}

Vehicle* MainGameplay::CurrentVehicle() const {
    if (currVehicle < 0 || currVehicle >= static_cast<int>(vehicles.size())) return nullptr;
    return vehicles[static_cast<size_t>(currVehicle)].get();
}

// ---------------------------------------------------------------- creation

void MainGameplay::Awake() {
    global_go = false;
    if (Level::GetSavedOnce() == 0) WriteNewGameDefaults();
    ShowVeil(1.0f);
    // The pause menu sets itself up with the scene, so its holder is active until start-up ends.
    if (GameObject* holder = Pause_Holder.get()) holder->SetActive(true);
    StartTask(StartUp());
    gameObject()->AddComponent<GameplayTesterHooks>();  // testers' clock, weather and teleport
}

void MainGameplay::Start() {
    // The slider pedals report every change; content names the sliders.
    if (Slider* gas = slider_gas.get()) gas->onValueChanged.AddListener([this](float) { SliderGas(); });
    if (Slider* brake = slider_brake.get()) brake->onValueChanged.AddListener([this](float) { SliderBrake(); });
}

void MainGameplay::OnDestroy() {
    // A later gameplay scene builds its own controller; nothing may think this one is running.
    global_go = false;
    paused = false;
}

void MainGameplay::ShowVeil(float alpha) {
    Widget* veil = load_transition.get();
    if (!veil) return;
    veil->gameObject()->SetActive(true);
    veil->alpha = alpha;
}

// ---------------------------------------------------------------- every frame

void MainGameplay::Update() {
    if (!go) return;
    if (fade_to_transparent && !veilFading_) StartTask(FadeVeilOut());
    VehicleController* adapter = CurrentVehicle() ? CurrentVehicle()->vehicleController.get() : nullptr;
    if (adapter && steer_left) adapter->steer = -1.0f;
    if (adapter && steer_right) adapter->steer = 1.0f;
    if (Input::GetKeyDown("Escape")) Pause(!paused);
    if (paused) return;
    ReadDriverKeys();
    // On foot the keys walk; the vehicle left behind gets none of them.
    if (adapter && !driver_exist) ReadDrivingKeys(*adapter);
}

void MainGameplay::ReadDrivingKeys(VehicleController& adapter) {
    // Held rather than just pressed: a key already down when the game got going still drives.
    if (Input::GetKey("W")) adapter.gas = 1.0f;
    else if (Input::GetKeyUp("W")) adapter.gas = 0.0f;
    if (Input::GetKey("S")) adapter.brakeValue = 1.0f;
    else if (Input::GetKeyUp("S")) adapter.brakeValue = 0.0f;
    if (Input::GetKeyDown("A")) adapter.steer = -1.0f;
    if (Input::GetKeyDown("D")) adapter.steer = 1.0f;
    if (Input::GetKeyUp("A") || Input::GetKeyUp("D")) adapter.steer = 0.0f;
}

void MainGameplay::LateUpdate() {
    if (!go) return;
    if (show_fullad && Time::time - last_update_showfullad > 1.0) show_fullad = false;
    if (GameObject* clouds = cloud_parent.get()) {
        if (Camera* cam = Camera::main()) clouds->transform().SetPosition(cam->transform().position());
    }
    HoldReverse();
    ApplyGearboxMode();
    CheckFirstForwardGear();
    RefreshGauges();
    CheckOpeningSequence();
    CheckSteeringWheel();
    CheckFuelPoint();
    CheckRefill();
    RefreshIndicators();
    FollowHeadWithoutRig();
}

void MainGameplay::FixedUpdate() {
    // Developer shortcut kept from the game's testing: jump to the harvest part of the tutorial.
    if (Input::GetKeyDown("O")) Level::SetTutorial(9);
}

// ---------------------------------------------------------------- pause and publisher

void MainGameplay::Pause(bool on) {
    paused = on;
    if (on) {
        Time::timeScale = 0.0f;
        SaveGame();
        HideMainPanels(false);
        if (GameObject* holder = Pause_Holder.get()) holder->SetActive(true);
    } else {
        if (GameObject* holder = Pause_Holder.get()) holder->SetActive(false);
        // Walking, the driving screen stays away.
        if (!driver_exist) HideMainPanels(true);
        Time::timeScale = 1.0f;
    }
}

void MainGameplay::ShowFullAd() {
    last_update_showfullad = Time::time;
    show_fullad = true;
    Services::ShowFullAd();
}

// ---------------------------------------------------------------- state dump

void MainGameplay::WriteState(DumpValue& game) const {
    game["go"] = go;
    game["paused"] = paused;
    game["currVehicle"] = currVehicle;
    game["Hour"] = Hour();
    game["weather"] = weather ? weather->weather : -1;
    game["driver_exist"] = driver_exist;
    if (const GameObject* walker = driver.get()) {
        game["driver_position"] = walker->transform().position();
        game["driver_euler"] = walker->transform().eulerAngles();
    }
    game["current_point_id"] = current_point_id;
    game["refilling"] = refilling;
    game["transmission_mode"] = transmission_mode;
    game["gear_reverse"] = gear_reverse;
    game["headlights_phase"] = headlights_phase;
    DumpValue fleet = DumpValue::List();
    for (const Ref<Vehicle>& ref : vehicles) {
        if (const Vehicle* v = ref.get()) fleet.Push(v->DumpState());
    }
    game["vehicles"] = std::move(fleet);
    DumpValue machines = DumpValue::List();
    for (const Ref<Trailer>& ref : machineries) {
        const Trailer* m = ref.get();
        if (!m) continue;
        DumpValue entry = DumpValue::Object();
        entry["trailer_id"] = m->trailer_id;
        entry["position"] = m->transform().position();
        entry["euler"] = m->transform().eulerAngles();
        entry["veh_id"] = -1;
        entry["percent_loaded"] = m->percent_loaded;
        machines.Push(std::move(entry));
    }
    game["machineries"] = std::move(machines);
}

FURROW_REGISTER_COMPONENT(MainGameplay)

}  // namespace furrow
