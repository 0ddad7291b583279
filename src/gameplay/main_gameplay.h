#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "frontend/point_panels.h"
#include "frontend/tutorial.h"
#include "gameplay/clock_weather.h"
#include "gameplay/driver_on_foot.h"
#include "gameplay/driving_controls.h"
#include "gameplay/driving_display.h"
#include "gameplay/fleet.h"
#include "gameplay/fuel_point.h"
#include "gameplay/hitch_assist.h"
#include "gameplay/loading_veil.h"
#include "gameplay/map.h"
#include "gameplay/play_start.h"
#include "gameplay/rear_mirrors.h"
#include "gameplay/world_save.h"
#include "farming/field_host.h"
#include "platform/app/state_contributor.h"
#include "platform/content/field_table.h"
#include "platform/content/prefab_ref.h"
#include "platform/render/material.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/scene/task.h"
#include "vehicles/vehicle_host.h"

namespace furrow {

struct GraphicsTier;
class AudioSource;
class BasicPainting;
class BuyPosition;
class GameSession;
class SkidMarks;
struct DriverInput;

// The controller of the gameplay scene, on the object "MainGameplay" (every other component
// finds it by that name). It builds the world over several frames, then runs the game through
// the parts it owns, and is the one place the rest of the game calls: every operation of the
// controller is here by name and hands the work to its part.
//
// The parts: what start-up left (the world loaded, when play began), the fleet (the
// machines, the driven one, switching, wake and sleep), the driver on foot, the fuel point,
// the driving controls (engine, gearbox, lamps and signals, pedals, steering controls), the
// clock and weather, the driving display, the rear mirrors, the loading veil, the world save
// and the hitch by key. Start-up and the opening sequence (_startup), the parts' operations (_fleet,
// _controls), the camera rig calls (_cameras) and the graphics tier (_tiers) have their own
// sources.
//
// The keys are read by the frame's input mapping (DrivingInput), which calls in here.
class MainGameplay : public FieldHost, public StateContributor {
public:
    // ---- content ----
    Ref<GameObject> Pause_Holder;    // holds the pause menu; active while it initialises
    Ref<GameObject> main_camera;     // the camera rig's object
    Ref<Tutorial> tutorial;          // the guided first harvest; on this object when left empty
    Ref<PointPanels> pointPanels;    // the pop-ups of the places driven to; on this object when left empty
    Ref<AudioSource> sound_watersplash;  // a vehicle in water
    PrefabRef skidmarks;             // the skid-mark renderer the vehicles leave marks with; may be absent
    // The material name of the vehicles' outside glass, and its look on weak and on strong devices.
    std::string glass_ext = "Glass";
    Material glass_ext_low, glass_ext_high;
    // Materials drawn bumpy elsewhere and the decal among them: plain diffuse here.
    std::vector<std::string> bump_mats;
    std::string bump_decal;

    // ---- run state ----
    bool show_fullad = false;
    double last_update_showfullad = 0.0;
    glm::ivec2 gameplay_resolution{0};  // render size chosen at start-up; 0 = left as it was

    // ---- the parts ----
    PlayStart playStart;
    Fleet fleet;
    DriverOnFoot onFoot;
    FuelPoint fuelPoint;
    DrivingControls controls;
    ClockWeather clock;
    DrivingDisplay display;
    RearMirrors mirrors;
    LoadingVeil veil;
    WorldSave worldSave;
    HitchAssist hitchAssist;

    // ---- the parts' state every other part of the game reads by these names ----
    bool& go = playStart.go;
    Ref<Map>& map = playStart.map;
    Ref<BasicPainting>& basic_painting = playStart.basic_painting;
    std::vector<Ref<Vehicle>>& vehicles = fleet.vehicles;
    std::vector<Ref<Trailer>>& machineries = fleet.machineries;
    int& currVehicle = fleet.currVehicle;
    bool& driver_exist = onFoot.driver_exist;
    bool& steer_left = controls.steer_left;    // the on-screen steering buttons are held
    bool& steer_right = controls.steer_right;

    static constexpr const char* kObjectName = "MainGameplay";
    static constexpr float kOpeningDelay = 0.5f;  // seconds after start-up
    static constexpr const char* kNoticeNoMoney = "金额不足";
    static constexpr const char* kNoticeNoRoom = "没有空位";

    static void Describe(FieldTable<MainGameplay>& t);
    // The controller of the running game, or null.
    static MainGameplay* Find();

    // The vehicle the player drives, or null before the fleet exists.
    Vehicle* CurrentVehicle() const override;
    // Pause, start-up and the controller, shared with the vehicles, the cameras and the controls.
    GameSession* session() const override;

    // ---- catalogue and world save ----
    static std::string GetVehicleByID(int id) { return WorldSave::GetVehicleByID(id); }
    static void WriteNewGameDefaults() { WorldSave::WriteNewGameDefaults(); }
    void SpawnStartingVehicles();
    void SpawnSavedItems();
    void SaveGame() override;

    // ---- fleet and driver on foot ----
    // Puts a bought machine into the world; false (nothing placed, a notice shown) when
    // there is no free place for it or no such model.
    bool SpawnVehicle(int v_id);
    BuyPosition* SearchFreeSpawnPoint() const { return Fleet::SearchFreeSpawnPoint(map.get()); }
    // The next vehicle of the fleet becomes the one driven (the button, Tab, the controller's Y).
    void SwitchActiveVehicle();
    void enableDisableWheels(int machine_id) { fleet.enableDisableWheels(machine_id); }
    void PlayerGetOut();
    // Back in: into the fleet's vehicle nearest the driver within 8 m (another than the one
    // left is a switch to it).
    void PlayerGetIn();
    void Joystick_Driver();
    void Joystick_Camera();
    // The frame's walk and look on foot: the sticks plus the keys' and the mouse's share
    // (keys -1..1 per axis, x right / y ahead or up; mouse in pixels); running while Shift is held.
    void WalkOnFoot(glm::vec2 walkKeys, bool running, glm::vec2 lookKeys, glm::vec2 mouse);
    void PointFuel() override;
    // Buys a full tank while the refill offer stands (on the fuel point, engine off).
    void Refill();
    // Buys the field under the driven vehicle, when the player does not own it yet.
    void UnlockCurrentFarm();
    void OfferFarm(const FieldArea& field) override;
    // The hitch key: hitches the machine whose hitch eye the driven vehicle's hitch point is
    // in reach of, when there is one.
    void HitchInReach();

    // ---- engine, gearbox and driving controls ----
    void StartStopEngine(bool start) override;
    void AutoGearSwitch(int g) { controls.AutoGearSwitch(CurrentVehicle(), g); }
    void HeadlightsPhase() { controls.HeadlightsPhase(CurrentVehicle()); }
    void TurnSignals(int dir) { controls.TurnSignals(CurrentVehicle(), dir); }
    void SliderGas();
    void SliderBrake();
    // The slider pedals moved since the last frame: their pedal values into the input.
    void TakeSliderPedals(DriverInput& input) { controls.TakeSliderPedals(input); }
    void SetSeedType(int seed_type);
    // A crop button of the seed-type question (0 wheat, 1 corn, 2 sunflower, 3 oat).
    void ChooseSeedType(int seed_type);
    void ShowSeedTypePanel() override { controls.ShowSeedTypePanel(); }
    void HideSeedTypePanel() { controls.HideSeedTypePanel(); }
    bool SeedTypePanelShowing() const override;
    void SetGUISteering() { controls.SetGUISteering(CurrentVehicle()); }
    void DrivingModeSet();
    // Shows (true) or hides the driving screen; showing sets up the steering controls.
    void HideMainPanels(bool show);

    // ---- driving display, point panels, tutorial ----
    // Every gauge, button and indicator of the driving screen brought up to date, as after
    // a frame.
    void RefreshDisplay();
    static std::string MoneyText(int money) { return DrivingDisplay::MoneyText(money); }
    // Every point panel closes (the argument is not used; the close button passes false).
    void HidePointsPanels(bool visible);
    // The animal farm's panel in place of the driving screen (true), or back (false).
    void ShowAnimalsPanel(bool on) override;
    void WaterSplashSound(bool play) override;
    void showWorkButton(bool ok);
    void CloseTutorialPanels();
    void ChangeMinimapZoom();

    // ---- pause, menu, publisher ----
    void Pause(bool on);
    void MainMenu();
    void ShowFullAd() override;

    // ---- clock and weather ----
    bool IsNight() const { return clock.IsNight(); }
    bool IsRaining() const override { return clock.IsRaining(); }
    std::string Clock24() const { return clock.Clock24(); }
    float Hour() const { return clock.Hour(); }
    static bool IsNightAt(float hour) { return ClockWeather::IsNightAt(hour); }
    static bool IsRainCode(int weatherCode) { return ClockWeather::IsRainCode(weatherCode); }
    static std::string Clock24At(float hour) { return ClockWeather::Clock24At(hour); }

    // ---- camera rig ----
    void ZoomTrailer(bool zoomout) override;
    void CrashShake() override;
    static constexpr float kCrashShake = 0.5f;  // seconds of shake

    // ---- graphics tier and mirrors ----
    void DeviceRange();
    void SwitchUIMirrors(bool restore_from_settings) {
        mirrors.SwitchUIMirrors(restore_from_settings, CurrentVehicle(), RigShowsCockpit());
    }

    // ---- engine callbacks ----
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void WriteState(DumpValue& game) const override;

private:
    void SwitchToVehicle(int index);
    Task StartUp();
    void SecondStep();
    void FindOwnParts();
    void CheckOpeningSequence();
    void RunOpeningSequence();
    void CheckFuelPoint();
    void CheckRefill();

    // The camera rig, while it is there.
    void RigStart(Vehicle& v);
    void RigTakeVehicle(Vehicle& v);
    void RigFollowDriver(Transform& head);
    void RigBackToVehicle();
    bool RigPresent() const;
    bool RigShowsCockpit() const;
    void FollowHeadWithoutRig();

    // Graphics tier and the looks of surfaces.
    void ApplyTier(const GraphicsTier& tier);
    // The outside glass of every vehicle, or of one just come into the world, for the tier.
    void ApplyGlassLook(GameObject* only = nullptr);
    void PlainBumpMaterials();
    void HandOutSkidMarks();
    void ApplyCameraCulling(const GraphicsTier& tier);
    void ApplyWeatherShadows(const GraphicsTier& tier);
    void ApplyResolution();

    Ref<GameSession> session_;
    Ref<SkidMarks> skid_marks_;  // the marks every vehicle of the fleet leaves
};

}  // namespace furrow
