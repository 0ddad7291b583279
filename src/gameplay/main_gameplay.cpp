// Creation, the per-frame work, pause and the state dump of the gameplay controller.
#include "gameplay/main_gameplay.h"

#include "core/game_session.h"
#include "core/level.h"
#include "gameplay/game_tutorial_targets.h"
#include "farming/farm.h"
#include "gameplay/gameplay_tester_hooks.h"
#include "gameplay/pause_menu.h"
#include "gameplay/world_points.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_listener.h"
#include "platform/content/component_registry.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"
#include "platform/services/services.h"
#include "platform/ui/ui_system.h"

namespace furrow {

// Gives content one flat list of field names, although many of the fields live in helper parts
// such as veil, clock or display. The quoted names are what content refers to, so a member can be
// renamed freely while its string has to stay.
void MainGameplay::Describe(FieldTable<MainGameplay>& t) {
    using M = MainGameplay;
    // Two member pointers mean a part and then a field inside it: "weather" fills clock.weather,
    // while "main_camera" with one pointer fills the controller's own member.
    t.Field("load_transition", &M::veil, &LoadingVeil::load_transition)
        .Field("Pause_Holder", &M::Pause_Holder)
        .Field("sound_watersplash", &M::sound_watersplash)
        .Field("cloud_parent", &M::clock, &ClockWeather::cloud_parent)
        .Field("weather", &M::clock, &ClockWeather::weather)
        .Field("btn_mirrors", &M::mirrors, &RearMirrors::btn_mirrors)
        .Field("ui_mirror_l", &M::mirrors, &RearMirrors::ui_mirror_l)
        .Field("ui_mirror_r", &M::mirrors, &RearMirrors::ui_mirror_r)
        .Field("ui_mirror_left", &M::mirrors, &RearMirrors::ui_mirror_left)
        .Field("ui_mirror_right", &M::mirrors, &RearMirrors::ui_mirror_right)
        .Field("map_id", &M::playStart, &PlayStart::map_id)
        .Field("main_camera", &M::main_camera)
        .Field("tutorial", &M::tutorial)
        .Field("pointPanels", &M::pointPanels)
        .Field("minimap", &M::display, &DrivingDisplay::minimap)
        .Field("skidmarks", &M::skidmarks)
        .Field("glass_ext", &M::glass_ext)
        .Field("glass_ext_low", &M::glass_ext_low)
        .Field("glass_ext_high", &M::glass_ext_high)
        .Field("bump_mats", &M::bump_mats)
        .Field("bump_decal", &M::bump_decal)
        .Field("main_panels", &M::display, &DrivingDisplay::main_panels)
        .Field("Panel_Walking_Left", &M::onFoot, &DriverOnFoot::Panel_Walking_Left)
        .Field("Panel_Walking_Right", &M::onFoot, &DriverOnFoot::Panel_Walking_Right)
        .Field("Panel_Fuel_0", &M::fuelPoint, &FuelPoint::Panel_Fuel_0)
        .Field("Panel_Fuel_1", &M::fuelPoint, &FuelPoint::Panel_Fuel_1)
        .Field("Panel_Fuel_Wait", &M::fuelPoint, &FuelPoint::Panel_Fuel_Wait)
        .Field("fuel_refill_audio", &M::fuelPoint, &FuelPoint::fuel_refill_audio)
        .Field("joystick_left", &M::onFoot, &DriverOnFoot::joystick_left)
        .Field("joystick_right", &M::onFoot, &DriverOnFoot::joystick_right)
        .Field("btn_engine", &M::display, &DrivingDisplay::btn_engine)
        .Field("gear_forward_sprite", &M::controls, &DrivingControls::gear_forward_sprite)
        .Field("gear_reverse_sprite", &M::controls, &DrivingControls::gear_reverse_sprite)
        .Field("headlights_off", &M::controls, &DrivingControls::headlights_off)
        .Field("headlights_low", &M::controls, &DrivingControls::headlights_low)
        .Field("headlights_high", &M::controls, &DrivingControls::headlights_high)
        .Field("Container_SteeringButtons", &M::controls, &DrivingControls::Container_SteeringButtons)
        .Field("ui_steering_wheel", &M::controls, &DrivingControls::ui_steering_wheel)
        .Field("container_normalpedals", &M::controls, &DrivingControls::container_normalpedals)
        .Field("container_sliderpedals", &M::controls, &DrivingControls::container_sliderpedals)
        .Field("slider_gas", &M::controls, &DrivingControls::slider_gas)
        .Field("slider_brake", &M::controls, &DrivingControls::slider_brake)
        .Field("Panel_SeedType", &M::controls, &DrivingControls::Panel_SeedType)
        .Field("sound_engine_start_fail", &M::controls, &DrivingControls::sound_engine_start_fail)
        .Field("Panel_Dashboard", &M::display, &DrivingDisplay::Panel_Dashboard)
        .Field("Panel_Left", &M::display, &DrivingDisplay::Panel_Left)
        .Field("Panel_Right", &M::display, &DrivingDisplay::Panel_Right)
        .Field("val_speed", &M::display, &DrivingDisplay::val_speed)
        .Field("val_speed_metric", &M::display, &DrivingDisplay::val_speed_metric)
        .Field("val_time", &M::display, &DrivingDisplay::val_time)
        .Field("progress_fuel", &M::display, &DrivingDisplay::progress_fuel)
        .Field("val_progress_fuel", &M::display, &DrivingDisplay::val_progress_fuel)
        .Field("progress_work", &M::display, &DrivingDisplay::progress_work)
        .Field("val_progress_work", &M::display, &DrivingDisplay::val_progress_work)
        .Field("total_money_label", &M::display, &DrivingDisplay::total_money_label)
        .Field("btn_get_out", &M::display, &DrivingDisplay::btn_get_out)
        .Field("btn_get_out2", &M::display, &DrivingDisplay::btn_get_out2)
        .Field("detach_button", &M::display, &DrivingDisplay::detach_button)
        .Field("work_button", &M::display, &DrivingDisplay::work_button)
        .Field("autodrive_button", &M::display, &DrivingDisplay::autodrive_button)
        .Field("autodrive_button_sprite", &M::display, &DrivingDisplay::autodrive_button_sprite)
        .Field("autodrive_button_state", &M::display, &DrivingDisplay::autodrive_button_state)
        .Field("work_button_sprite0", &M::display, &DrivingDisplay::work_button_sprite0)
        .Field("work_button_sprite1", &M::display, &DrivingDisplay::work_button_sprite1)
        .Field("work_button_sprite2", &M::display, &DrivingDisplay::work_button_sprite2)
        .Field("work_state", &M::display, &DrivingDisplay::work_state)
        .Field("sprite_handbrake", &M::display, &DrivingDisplay::sprite_handbrake)
        .Field("handbrake_state", &M::display, &DrivingDisplay::handbrake_state)
        .Field("autodrive_sprite", &M::display, &DrivingDisplay::autodrive_sprite)
        .Field("autodrive_state", &M::display, &DrivingDisplay::autodrive_state)
        .Field("engine_state", &M::display, &DrivingDisplay::engine_state)
        .Field("Panel_Hitch", &M::hitchAssist, &HitchAssist::Panel_Hitch);
}

// Looks the controller up by its object's name in the current world at each call, with nothing
// cached. The result is null with no world, no object of that name, or no controller on it, so
// callers have to check it.
MainGameplay* MainGameplay::Find() {
    World* world = World::Current();
    GameObject* object = world ? world->Find(kObjectName) : nullptr;
    return object ? object->GetComponent<MainGameplay>() : nullptr;
}

Vehicle* MainGameplay::CurrentVehicle() const { return fleet.CurrentVehicle(); }

// Null until Awake has added the session component.
GameSession* MainGameplay::session() const { return session_.get(); }

// ---------------------------------------------------------------- creation

void MainGameplay::Awake() {
    session_ = gameObject()->AddComponent<GameSession>();
    fleet.host = this;
    // Runs before start-up is launched, so the tutorial and point panel references are already
    // filled in when that task begins.
    FindOwnParts();
    // The defaults are written only while GetSavedOnce is 0, and ahead of StartTask, so whatever
    // start-up reads from the store finds them in place.
    if (Level::GetSavedOnce() == 0) WriteNewGameDefaults();
    // Fully opaque from the start. It begins to clear only when fade_to_transparent is set and go
    // is true, because Update polls for the fade.
    veil.Show(1.0f);
    // The pause menu sets itself up with the scene, so its holder is active until start-up ends.
    if (GameObject* holder = Pause_Holder.get()) holder->SetActive(true);
    // Start-up is a task, so frames may pass while it runs; Update and LateUpdate return at once
    // until go is true.
    StartTask(StartUp());
    // The hooks find the controller with GetComponent, so they have to sit on this same object.
    // Adding them this early does no harm to a waiting script, as ReadyForTesters answers false
    // until go is set.
    gameObject()->AddComponent<GameplayTesterHooks>();  // testers' clock, weather and teleport
}

// The tutorial and the point panels sit beside the controller; the tutorial finds its targets
// in the controller's fleet and world.
void MainGameplay::FindOwnParts() {
    // A reference set by content wins; the component beside the controller is only the fallback.
    if (!tutorial) tutorial = GetComponent<Tutorial>();
    if (!pointPanels) pointPanels = GetComponent<PointPanels>();
    // The lookup is by the base type, so a targets component of another kind already on the object
    // is kept and no second one is added.
    if (!GetComponent<TutorialTargets>()) gameObject()->AddComponent<GameTutorialTargets>()->main = this;
}

// Each listener drops the value the slider reports and calls a handler without arguments. Either
// slider may be absent from content, and then just that pedal is left unconnected.
void MainGameplay::Start() {
    // The slider pedals report every change; content names the sliders.
    if (Slider* gas = controls.slider_gas.get()) gas->onValueChanged.AddListener([this](float) { SliderGas(); });
    if (Slider* brake = controls.slider_brake.get()) brake->onValueChanged.AddListener([this](float) { SliderBrake(); });
}

// The audio pause and the navigation scope set by Pause live outside this object and would outlast
// it, so they are put back here as well as on resume.
void MainGameplay::OnDestroy() {
    // Whatever still reads the session until the end of the frame sees no game running.
    if (GameSession* s = session_.get()) {
        s->started = false;
        s->paused = false;
    }
    // Leaving from the pause menu: the menu that follows is heard again, and its Tab moves
    // between its buttons.
    AudioListener::SetPause(false);
    if (UiSystem* ui = UiSystem::Current()) {
        ui->SetNavigationScope(nullptr);
        ui->tabNavigates = true;
    }
}

// ---------------------------------------------------------------- every frame

void MainGameplay::Update() {
    if (!go) return;
    // FadeOut raises fading_ as it starts, which turns FadeOutDue false, so later frames do not
    // launch another fade although fade_to_transparent stays set until the fade ends.
    if (veil.FadeOutDue()) StartTask(veil.FadeOut());
}

void MainGameplay::LateUpdate() {
    if (!go) return;
    // Counts from the stamp ShowFullAd leaves: raised at 12.0, the flag still holds at exactly
    // 13.0 and drops on the first frame after that.
    if (show_fullad && Time::time - last_update_showfullad > 1.0) show_fullad = false;
    clock.FollowCamera();
    clock.FollowNight();
    Vehicle* driven = CurrentVehicle();
    // The three control calls receive driven even when it is null. RefreshGauges takes a
    // reference, so it alone needs the test.
    controls.HoldReverse(driven);
    controls.ApplyGearboxMode(driven);
    controls.CheckFirstForwardGear(driven);
    if (driven) display.RefreshGauges(*driven, driver_exist, onFoot.driver.get(), Clock24());
    CheckOpeningSequence();
    controls.CheckSteeringWheel();
    CheckFuelPoint();
    CheckRefill();
    // Looked up again instead of reusing driven, so the indicators and the hitch hint follow
    // whichever vehicle is current after the checks above.
    if (Vehicle* v = CurrentVehicle()) display.RefreshIndicators(*v);
    // Passing null is how the assist learns that the player is on foot; it then has no eye in
    // reach, even though the fleet still has a current vehicle.
    hitchAssist.Refresh(driver_exist ? nullptr : CurrentVehicle(), machineries);
    FollowHeadWithoutRig();
}

// The same two refreshes LateUpdate makes, for a caller that needs the display right at once. It
// does not wait for go, and without a driven vehicle it leaves the display as it was.
void MainGameplay::RefreshDisplay() {
    Vehicle* driven = CurrentVehicle();
    if (!driven) return;
    display.RefreshGauges(*driven, driver_exist, onFoot.driver.get(), Clock24());
    display.RefreshIndicators(*driven);
}

// The argument says whether the panels are to be seen: true brings them up and false takes them
// away, despite the method's name. SetGUISteering runs only when showing, and before the wheel is
// dealt with.
void MainGameplay::HideMainPanels(bool show) {
    display.ShowPanels(show);
    mirrors.ShowWithPanels(show);
    if (show) SetGUISteering();
    controls.ShowWheelWithPanels(show);
}

// ---------------------------------------------------------------- point panels and tutorial

void MainGameplay::HidePointsPanels(bool) {
    // Either value of the argument hides the panels, which is why Pause can pass false and still
    // clear them.
    if (PointPanels* panels = pointPanels.get()) panels->HideAll();
}

// The animals panel and the driving screen exclude each other, hence the inverted flag: opening
// calls HideMainPanels(false), closing at the wheel calls HideMainPanels(true).
void MainGameplay::ShowAnimalsPanel(bool on) {
    // Walking, the driving screen stays away when the panel closes.
    if (on || !driver_exist) HideMainPanels(!on);
    if (PointPanels* panels = pointPanels.get()) {
        on ? panels->Show(PointPanel::Animals, true) : panels->Hide(PointPanel::Animals, false);
    }
}

void MainGameplay::WaterSplashSound(bool play) {
    if (AudioSource* splash = sound_watersplash.get()) play ? splash->Play() : splash->Stop();
}

void MainGameplay::showWorkButton(bool ok) {
    if (Vehicle* v = CurrentVehicle()) display.showWorkButton(ok, *v);
}

void MainGameplay::CloseTutorialPanels() {
    if (Tutorial* t = tutorial.get()) t->CloseTutorialPanels();
}

void MainGameplay::ChangeMinimapZoom() {
    if (Minimap* map = display.minimap.get()) map->ChangeZoom();
}

// ---------------------------------------------------------------- pause and publisher

void MainGameplay::Pause(bool on) {
    // Set before either branch, so everything called below already sees the new state.
    if (GameSession* s = session_.get()) s->paused = on;
    if (on) {
        Time::timeScale = 0.0f;
        AudioListener::SetPause(true);
        // Each pause saves the game, with the time scale already at 0 and before any panel
        // changes.
        SaveGame();
        HideMainPanels(false);
        HidePointsPanels(false);
        if (Tutorial* t = tutorial.get()) t->HideUnderPauseMenu(true);
        if (GameObject* holder = Pause_Holder.get()) holder->SetActive(true);
        if (UiSystem* ui = UiSystem::Current()) {
            // Keeps keyboard navigation inside the pause menu while it is up; resuming clears the
            // scope again with null.
            ui->SetNavigationScope(Pause_Holder.get());
            ui->tabNavigates = true;
        }
        // Comes after the holder is activated, so the panel is chosen on a menu that is already
        // up. Every pause therefore opens on the main panel, whichever one was showing when the
        // last pause ended.
        if (PauseMenu* menu = PauseMenu::Find()) menu->SetPanel(PauseMenu::kMain);
    } else {
        if (GameObject* holder = Pause_Holder.get()) holder->SetActive(false);
        if (UiSystem* ui = UiSystem::Current()) {
            ui->SetNavigationScope(nullptr);
            ui->tabNavigates = false;  // driving, Tab switches vehicles
        }
        // The pausing branch takes no hold on the far view, so this releases one taken while the
        // menu was open.
        if (Minimap* map = display.minimap.get()) map->HoldFarView(false);
        if (Tutorial* t = tutorial.get()) t->HideUnderPauseMenu(false);
        // Walking, the driving screen stays away.
        if (!driver_exist) HideMainPanels(true);
        // Time and sound resume last, once the panels are back. The scale is set to 1 outright and
        // not to a remembered value, so pausing twice in a row cannot leave the game stuck at 0.
        Time::timeScale = 1.0f;
        AudioListener::SetPause(false);
    }
}

// A call while the flag is still up renews the stamp, so the one-second wait in LateUpdate starts
// over.
void MainGameplay::ShowFullAd() {
    last_update_showfullad = Time::time;
    show_fullad = true;
    Services::ShowFullAd();
}

// ---------------------------------------------------------------- state dump

void MainGameplay::WriteState(DumpValue& game) const {
    // The dump can be taken before start-up is over, so go tells a reader whether the remaining
    // values belong to a running game.
    game["go"] = go;
    game["paused"] = GameSession::IsPaused(session_.get());
    game["currVehicle"] = currVehicle;
    game["Hour"] = Hour();
    game["weather"] = clock.ForecastCode();
    game["driver_exist"] = driver_exist;
    // These two keys are written only while the walker object exists; a reader has to treat them
    // as optional and not infer them from driver_exist.
    if (const GameObject* walker = onFoot.driver.get()) {
        game["driver_position"] = walker->transform().position();
        game["driver_euler"] = walker->transform().eulerAngles();
    }
    game["current_point_id"] = fuelPoint.current_point_id;
    game["refilling"] = fuelPoint.refilling;
    game["transmission_mode"] = controls.transmission_mode;
    game["gear_reverse"] = controls.gear_reverse;
    game["headlights_phase"] = controls.headlights_phase;
    DumpValue list = DumpValue::List();
    for (const Ref<Vehicle>& ref : vehicles) {
        // Empty references are skipped, so a place in this list need not equal currVehicle: with
        // the middle one of three gone, index 2 is found at place 1.
        if (const Vehicle* v = ref.get()) list.Push(v->DumpState());
    }
    game["vehicles"] = std::move(list);
    DumpValue machines = DumpValue::List();
    for (const Ref<Trailer>& ref : machineries) {
        const Trailer* m = ref.get();
        if (!m) continue;
        DumpValue entry = DumpValue::Object();
        entry["trailer_id"] = m->trailer_id;
        entry["position"] = m->transform().position();
        entry["euler"] = m->transform().eulerAngles();
        const Vehicle* towing = m->vehicle.get();
        // Both this key and hitched_veh carry the towing vehicle's id, with -1 for a machine that
        // is not hitched.
        entry["veh_id"] = towing ? towing->veh_id : -1;
        entry["hitched_veh"] = towing ? towing->veh_id : -1;
        // The working state is read from the towing vehicle, so an unhitched machine reports
        // false.
        entry["working"] = towing && towing->working;
        entry["lowered"] = m->lowered();
        entry["hitch_eye"] = m->HitchEyePosition();
        entry["percent_loaded"] = m->percent_loaded;
        // The cargo writes straight into the machine's own entry, so its key names share one space
        // with those above and must differ from them.
        m->cargo.WriteState(entry);
        machines.Push(std::move(entry));
    }
    game["machineries"] = std::move(machines);
    game["money"] = Level::GetMoney();
    WorldPoints::WriteState(game, map.get());
    game["tutorial"] = Level::GetTutorial();
    // The list is written even without a map, and is then empty. Objects that are gone or carry no
    // Farm are left out, so a place here is not an index into farms.
    DumpValue fields = DumpValue::List();
    if (const Map* record = map.get()) {
        for (const Ref<GameObject>& object : record->farms) {
            if (const Farm* farm = object ? object->GetComponent<Farm>() : nullptr) fields.Push(farm->DumpState());
        }
    }
    game["fields"] = std::move(fields);
    DumpValue panels = DumpValue::List();
    if (const World* world = World::Current()) {
        // Searches the whole world and not just the panels this controller refers to, then lists
        // the shown ones by object name. Two shown panels with the same name appear twice.
        for (const FlyPanel* panel : world->FindObjectsOfType<FlyPanel>()) {
            if (panel->isShown()) panels.Push(panel->gameObject()->name());
        }
    }
    game["panels"] = std::move(panels);
    game["hud"] = display.DumpHud();
}

// Enters the class in the component registry; Describe above supplies the fields that content can
// fill.
FURROW_REGISTER_COMPONENT(MainGameplay)

}  // namespace furrow
