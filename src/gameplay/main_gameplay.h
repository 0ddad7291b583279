#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "farming/trailer.h"
#include "gameplay/map.h"
#include "gameplay/walk_joystick.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/first_person_walker.h"
#include "platform/app/state_contributor.h"
#include "platform/content/field_table.h"
#include "platform/render/render_texture.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/scene/task.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/slider.h"
#include "platform/ui/sprite.h"
#include "platform/ui/texture_widget.h"
#include "platform/ui/widget.h"
#include "platform/weather/weather.h"
#include "vehicles/vehicle.h"

namespace furrow {

struct GraphicsTier;
class BasicPainting;
class BuyPosition;
class Farm;
class VehicleController;

// The controller of the gameplay scene, on the object "MainGameplay" (every other component
// finds it by that name). It builds the world over several frames, owns the player's
// machines, pauses, reads the clock and weather and applies the graphics tier.
//
// Its work is split by concern: creation and per-frame work (main_gameplay.cpp), the
// start-up and opening sequence (_startup), the world save and restore (_save), the
// graphics tier and mirrors (_tiers), the clock and weather (_clock), the fleet (_fleet), the
// driver on foot (_driver), the fuel point and the field under the vehicle (_fuel), the engine, gearbox
// and driving controls (_engine), the camera rig calls (_cameras) and the driving screen's
// gauges and buttons (_display).
//
// Desktop keys of its own: F gets out of the current vehicle and back in; while on foot
// W/S/A/D walk, the mouse (or the arrow keys) looks around.
class MainGameplay : public Component, public StateContributor {
public:
    // ---- content ----
    Ref<Widget> load_transition;     // the loading veil, its alpha covers the screen
    Ref<GameObject> Pause_Holder;    // holds the pause menu; active while it initialises
    Ref<GameObject> cloud_parent;    // carries the clouds along with the camera
    Ref<Weather> weather;            // the clock and weather of the world
    Ref<GameObject> btn_mirrors;     // the on-screen mirror button
    Ref<GameObject> ui_mirror_l;     // the on-screen left mirror
    Ref<GameObject> ui_mirror_r;     // the on-screen right mirror
    Ref<TextureWidget> ui_mirror_left;   // the image of the left mirror
    Ref<TextureWidget> ui_mirror_right;  // the image of the right mirror
    Ref<GameObject> main_camera;     // the camera rig's object
    std::vector<Ref<GameObject>> main_panels;  // the driving screen, hidden while walking or paused

    // ---- content: fleet and driver on foot ----
    Ref<Panel> Panel_Walking_Left, Panel_Walking_Right;  // walking controls
    Ref<Panel> Panel_Fuel_0;         // at the fuel point with the engine running: stop it first
    Ref<Panel> Panel_Fuel_1;         // the refill offer
    Ref<Panel> Panel_Fuel_Wait;      // refilling
    Ref<Panel> Panel_UnlockCurrentFarm;  // the offer of the field under the vehicle
    Ref<Label> val_unlock_farm_price;    // its price
    Ref<AudioSource> fuel_refill_audio;
    Ref<WalkJoystick> joystick_left, joystick_right;

    // ---- content: engine, gearbox and driving controls ----
    Ref<GameObject> btn_engine;
    Ref<GameObject> gear_forward_sprite, gear_reverse_sprite;
    Ref<GameObject> headlights_off, headlights_low, headlights_high;
    Ref<GameObject> Container_SteeringButtons;
    Ref<GameObject> ui_steering_wheel;  // the on-screen wheel's object; its widgets are the wheel
    Ref<GameObject> container_normalpedals, container_sliderpedals;
    Ref<Slider> slider_gas, slider_brake;
    Ref<Panel> Panel_SeedType;
    Ref<AudioSource> sound_engine_start_fail;

    // ---- content: driving display ----
    Ref<Panel> Panel_Dashboard, Panel_Left, Panel_Right;  // the driving screen's three groups
    Ref<Label> val_speed, val_speed_metric, val_time;
    Ref<ProgressBar> progress_fuel, progress_work;
    Ref<Label> val_progress_fuel, val_progress_work;
    Ref<Label> total_money_label;
    Ref<GameObject> btn_get_out;     // leave the vehicle
    Ref<GameObject> btn_get_out2;    // get back in; outside the main panels, it shows while walking
    Ref<GameObject> detach_button;
    Ref<Sprite> sprite_handbrake, autodrive_sprite;

    // ---- run state ----
    Ref<Map> map;               // the loaded world's record
    Ref<BasicPainting> basic_painting;  // the world's field painter, on the map's root
    int map_id = 0;             // number of the world scene; always 0
    Ref<GameObject> tempMap;    // the loaded world's root
    std::vector<Ref<Vehicle>> vehicles;     // self-propelled machines, in spawn order
    std::vector<Ref<Trailer>> machineries;  // towed machines, in spawn order
    int currVehicle = 0;        // index in vehicles of the machine the player drives
    bool go = false;            // start-up complete; the per-frame work idles before
    double initial_last_update = 0.0;  // game time at which start-up completed
    bool doneOnce = false;      // the opening sequence has run
    bool fade_to_transparent = false;  // fade the loading veil out on the next frame
    int ui_mirrors_mode = 0;    // 0 none, 1 right, 2 left, 3 both
    bool show_fullad = false;
    double last_update_showfullad = 0.0;
    glm::ivec2 gameplay_resolution{0};  // render size chosen at start-up; 0 = left as it was
    bool steer_left = false;    // the on-screen steering buttons are held
    bool steer_right = false;
    std::shared_ptr<RenderTexture> mirror_l;  // what the rear cameras draw and the HUD mirrors show
    std::shared_ptr<RenderTexture> mirror_r;

    // ---- driver on foot and fuel point ----
    bool driver_exist = false;              // the driver is out, walking
    Ref<GameObject> driver;                 // the walking driver
    Ref<FirstPersonWalker> driver_fps_script;
    Ref<GameObject> truck_driver;           // the seated driver figure of the vehicle left
    float rotateVertical = 0.0f;            // head pitch of the walking driver, degrees
    int current_point_id = 0;               // 1: at the fuel point with the engine running
    bool refilling = false;                 // a paid refill is under way
    double last_update_timer = 0.0;         // when the refill started

    // ---- engine, gearbox and driving controls ----
    int transmission_mode = 0;              // 0 automatic, 1 manual, 2 manual with clutch
    bool gear_reverse = false;              // the player chose reverse
    bool fwgearset = false;                 // first gear after start-up has been settled
    double last_update_fwgear = 0.0;
    int headlights_phase = 0;               // 0 off, 1 low, 2 high beam
    bool swheel_set = false;                // the on-screen wheel has been made visible
    double last_update_swheel = 0.0;        // when the wheel was last withheld

    // ---- driving display ----
    glm::vec4 color_green{0.0f, 1.0f, 0.0f, 1.0f};  // an indicator that is on
    glm::vec4 color_white{1.0f};                    // an indicator that is off
    float vehicle_speed = 0.0f;             // the smoothed speed the dashboard shows

    // ---- shared by every component of the game (in memory only) ----
    static inline bool paused = false;
    static inline bool global_go = false;
    static inline bool controller_connected = false;

    static constexpr const char* kObjectName = "MainGameplay";
    static constexpr float kOpeningDelay = 0.5f;  // seconds after start-up
    static constexpr int kMenuFadeFrames = 20;
    static constexpr float kGetOutMaxSpeed = 3.0f;   // km/h
    static constexpr float kGetInMaxDistance = 8.0f; // m
    static constexpr float kEngineButtonMaxSpeed = 2.0f;  // km/h
    static constexpr float kSpeedFollowRate = 3.0f;  // the shown speed closes this fraction per second
    static constexpr int kRefillPrice = 1000;
    static constexpr float kRefillSeconds = 5.0f;
    static constexpr float kHeadPitchLimit = 30.0f;  // degrees
    static constexpr const char* kNoticeNoMoney = "金额不足";
    static constexpr const char* kNoticeNoRoom = "没有空位";

    static void Describe(FieldTable<MainGameplay>& t);
    // The controller of the running game, or null.
    static MainGameplay* Find();

    // The vehicle the player drives, or null before the fleet exists.
    Vehicle* CurrentVehicle() const;

    // ---- catalogue and world save ----
    static std::string GetVehicleByID(int id);
    static void WriteNewGameDefaults();
    void SpawnStartingVehicles();
    void SpawnSavedItems();
    void SaveGame();

    // ---- fleet and driver on foot ----
    // Puts a bought machine into the world; false (nothing placed, a notice shown) when
    // there is no free place for it or no such model.
    bool SpawnVehicle(int v_id);
    BuyPosition* SearchFreeSpawnPoint() const;
    void SwitchActiveVehicle();
    void enableDisableWheels(int machine_id);
    void PlayerGetOut();
    void PlayerGetIn();
    void Joystick_Driver();
    void Joystick_Camera();
    void PointFuel();
    void Refill();
    void UnlockCurrentFarm();
    // Offers the field the vehicle just entered, when the player does not own it yet.
    void OfferFarm(const Farm& farm);
    void HidePointsPanels(bool visible);

    // ---- engine, gearbox and driving controls ----
    void StartStopEngine(bool start);
    void AutoGearSwitch(int g);
    void HeadlightsPhase();
    void TurnSignals(int dir);
    void SliderGas();
    void SliderBrake();
    void SetSeedType(int seed_type);
    void ShowSeedTypePanel();
    void HideSeedTypePanel();
    void SetGUISteering();
    void DrivingModeSet();
    // Shows (true) or hides the driving screen; showing sets up the steering controls.
    void HideMainPanels(bool show);

    // ---- driving display ----
    // Every gauge, button and indicator of the driving screen brought up to date, as after
    // a frame.
    void RefreshDisplay();
    // Money as the HUD writes it: thousands separated by commas, and nothing at all for 0.
    static std::string MoneyText(int money);

    // ---- pause, menu, publisher ----
    void Pause(bool on);
    void MainMenu();
    void ShowFullAd();

    // ---- clock and weather ----
    bool IsNight() const;
    bool IsRaining() const;
    std::string Clock24() const;
    float Hour() const;
    static bool IsNightAt(float hour);
    static bool IsRainCode(int weatherCode);
    static std::string Clock24At(float hour);

    // ---- graphics tier and mirrors ----
    void DeviceRange();
    void SwitchUIMirrors(bool restore_from_settings);

    // ---- engine callbacks ----
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void WriteState(DumpValue& game) const override;

private:
    Task StartUp();
    void SecondStep();
    void CheckOpeningSequence();
    void RunOpeningSequence();
    Task FadeVeilOut();
    Task FadeVeilInToMenu();
    void ShowVeil(float alpha);
    void WeatherTime();
    void ReadDrivingKeys(VehicleController& adapter);

    // Fleet, driver and fuel point.
    GameObject* SpawnAtFreePlace(const std::string& model, bool& onPurchasePoint);
    Transform* FreeStartPoint() const;
    void SleepVehicle(Vehicle& v);
    void WakeVehicle(Vehicle& v);
    glm::vec3 DriverPlace(const Vehicle& v) const;
    void ReadDriverKeys();
    void CheckFuelPoint();
    void CheckRefill();

    // Engine, gearbox and controls, checked after every frame.
    void HoldReverse();
    void ApplyGearboxMode();
    void CheckFirstForwardGear();
    void CheckSteeringWheel();
    void ShowHeadlightIcons(int phase);
    void EnableSteeringWheel(bool on);

    // Driving display: the parts that run before and after the opening sequence check.
    void RefreshGauges();
    void RefreshIndicators();
    void ShowDrivingButtons(const Vehicle& v);
    void ShowSpeed(const Vehicle& v);
    void ShowFuel(const Vehicle& v);
    void ShowWorkGauge(const Vehicle& v);
    void ShowSpeedUnit();

    // The camera rig, while it is there.
    void RigStart(Vehicle& v);
    void RigTakeVehicle(Vehicle& v);
    void RigFollowDriver(Transform& head);
    void RigBackToVehicle();
    bool RigPresent() const;
    void FollowHeadWithoutRig();

    // World save and restore.
    Vehicle* AddVehicle(GameObject& model);
    Trailer* AddMachine(GameObject& model);
    void RestoreVehicle(Vehicle& vehicle);
    void RestoreMachine(Trailer& machine);
    void SaveFields();
    GameObject* SpawnModel(const std::string& model, const glm::vec3& position, const glm::quat& rotation);
    void PickDrivenVehicle();

    // Graphics tier.
    void ApplyTier(const GraphicsTier& tier);
    void ApplyCameraCulling(const GraphicsTier& tier);
    void ApplyWeatherShadows(const GraphicsTier& tier);
    void ApplyResolution();
    void ShowMirrors(int mode);
    void SetUpMirrorImages();

    bool fleetBuilt_ = false;  // the starting fleet or the restore has run
    bool veilFading_ = false;
    bool leavingToMenu_ = false;
};

}  // namespace furrow
