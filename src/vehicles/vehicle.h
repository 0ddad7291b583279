#pragma once
#include <vector>

#include "platform/app/dump_value.h"
#include "platform/content/field_table.h"
#include "platform/content/prefab_ref.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/scene/task.h"

namespace furrow {

class MainGameplay;
class Trailer;
class Farm;
class VehicleController;
class VehicleLight;
class AutoDrive;
class Animation;
class Animator;
class ParticleSystem;
class AudioSource;
class Camera;
class EngineSound;
class Rigidbody;
class VehiclePhysics;
class WheelCollider;
class Drivetrain;

// A self-propelled machine the player owns: tractor, combine, truck or pickup. Its model
// carries its catalogue id, which names every key the world save writes for it.
//
// It owns what is not vehicle physics: fuel, the speed limit, work mode with the hitched
// tool, a combine's grain tank, cruise control, engine brake, handbrake, suspension height,
// wipers, mirrors, smoke and spray, and its lamps and signals. Driving input reaches the
// physics only through its VehicleController. The work is split by concern: creation and
// the after-frame steps (vehicle.cpp), lamps and signals (_lights), the driver's operations
// (_actions) and the state dump (_state).
class RearCameraDelayer;
class Vehicle : public Component {
public:
    // ---- identity and links ----
    Ref<MainGameplay> main;                // the gameplay controller, found before the first frame
    int veh_id = 0;                        // catalogue id
    Ref<VehicleController> vehicleController;
    Ref<Farm> current_farm;                // the field last entered (the tools clear it)
    bool isTractor = true;
    bool isOther = false;                  // trucks
    bool isPickup = false;
    Ref<Trailer> trailer;                  // the hitched tool or trailer
    Ref<GameObject> vehicle_attach;        // hitch point

    // ---- lamps and signals ----
    Ref<GameObject> projection_light;      // the headlight cone (a spot Light)
    int headlight_phase = 0;               // 0 off, 1 low beam, 2 high beam
    std::vector<Ref<VehicleLight>> stops, blinkers_left, blinkers_right, low_beam, high_beam, rear_lights;
    bool brakelights = false;
    bool rearlights = false;
    bool hazards = false;
    bool leftBlinkers = false, rightBlinkers = false;  // never both
    double last_update_blinkers = 0.0;     // start of the current flash cycle
    float y_blink_angles = 0.0f;           // heading when the turn signal was set
    double blinker_time_off = 0.0;         // when the turn was seen to be complete
    bool reset_blinker = false;
    Ref<AudioSource> sound_blink, sound_horn;

    // ---- driver, auto drive, effects ----
    Ref<Animation> driver_anim;
    bool auto_driving = false;
    Ref<furrow::AutoDrive> auto_drive_script;
    float smoke_rpm = 1600.0f;
    bool smokey_vehicle = false;
    Ref<ParticleSystem> smoke_system, smoke_system2;
    std::vector<Ref<ParticleSystem>> wheels_smoke;
    Ref<EngineSound> soundController;
    Ref<AudioSource> sound_reverse, sound_enginebrake, sound_handbrake_on, sound_handbrake_off, sound_suspension;
    Ref<AudioSource> start_engine, stop_engine, sound_start_fail;
    Ref<Camera> RearCamL, RearCamR, RearCamCentral;
    // The render throttle on each mirror camera, looked up once when created.
    Ref<RearCameraDelayer> rearcamdelayer_l, rearcamdelayer_r, rearcamdelayer_c;
    Ref<GameObject> central_cam_container, shadow;
    Ref<Animator> wipers_anim;
    bool wipers_on = false;
    Ref<GameObject> hd_weather_system;
    bool raining = false, start_rain = false, stop_rain = false;

    // ---- suspension ----
    int suspensions_dir = 0;               // -1 lowering, +1 raising, 0 idle
    float init_suspensionTravel = 0.0f;

    // ---- fuel and engine ----
    float fuel_tank_capacity = 1400.0f;
    float current_fuel_left = 1400.0f;
    double last_update_fuel = 0.0;
    float fuel_percent = 1.0f;
    bool engine_on = true;
    double engine_last_update = 0.0;       // when the engine was last started
    bool ignited_engine = false;           // started, running sound not yet on

    // ---- zones and crashes ----
    bool inWater = false;
    double last_update_watersplash = 0.0;
    double last_update_crash = 0.0;
    PrefabRef water_particles, water_particles2;

    // ---- driving aids ----
    bool cruiseControl = false;
    float cruise_speed = 0.0f;             // m/s when switched on
    bool isOffroad = false;
    bool smoking_tyres = false, play_dust = false;
    bool engine_brake = false;
    bool handbrake = false;

    // ---- map icon ----
    PrefabRef icon_minimap;
    Ref<GameObject> icon_minimap_instance;

    // ---- combine ----
    float combine_capacity = 200.0f;
    float combine_harvest_progress = 0.0f; // grain in the tank, in harvested plants
    Ref<Animator> animator_unload_combine;
    int harvested_plant_type = 0;
    Ref<ParticleSystem> unload_particles;
    Ref<GameObject> combine_unload_point;

    // ---- work and speed ----
    bool working = false;
    float init_maxSpeed = 0.0f;            // m/s; 0: no limit
    float maxSpeed = 0.0f;

    // Time after ignition until the running sound comes on (s).
    static constexpr float kRunningSoundDelay = 2.0f;
    static constexpr float kFuelStepSeconds = 4.0f;
    // Mirror pictures are redrawn this often: every 0.05 s on strong devices, else 0.25 s.
    static constexpr float kMirrorPeriodFast = 0.05f;
    static constexpr float kMirrorPeriodSlow = 0.25f;
    static constexpr float kIconHeight = 1005.0f;

    static void Describe(FieldTable<Vehicle>& t);

    // Combines are the machines that are neither tractors nor other vehicles.
    bool hasGrainTank() const { return !isTractor && !isOther; }
    bool isCombine() const { return hasGrainTank(); }
    bool isActiveVehicle() const;

    // ---- work, auto drive, driving aids ----
    void Work(bool w);
    void AutoDrive();
    void Detach();
    void CruiseControl(bool on);
    void EngineBrake(bool on);
    void Handbrake();
    void Suspensions(bool lower);
    void SuspensionSound();
    void WiperSwitch();
    void SwitchMirrors(bool on);
    void Repair();
    void StopMe();
    void UnloadCombine(bool unload);
    float GetCombineProgress() const;

    // ---- engine (the engine button and the dry tank) ----
    // Refused with the start-fail sound (played once, not restarted) when the tank is empty.
    bool StartEngine();
    // Engine off, handbrake set, cruise control and headlights off.
    void StopEngine();
    // Parks the engine without the driver's effects: what a dry parked vehicle does.
    void RunDry();

    // ---- lamps and signals ----
    void Headlights(int phase);
    int HeadlightSwitch();
    void Blitz(bool on);
    void StopLights(bool on);
    void RearLights(bool on);
    void Blinkers(int dir, bool lit);
    void TurnSignals(int dir);
    void Hazards();
    void HazardLights(bool on);
    void Horn(bool on);

    // ---- state dump ----
    DumpValue DumpState() const;

    // ---- physics links ----
    Rigidbody* body() const;
    Drivetrain* drivetrain() const;
    VehiclePhysics* physics() const;
    std::vector<WheelCollider*> Wheels() const;
    float SpeedKmh() const;
    float Yaw() const;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    // Tagged zones of the world: fields, the fuel point and water (vehicle_zones.cpp).
    void OnTriggerEnter(Collider& other) override;
    void EnterFarm(Farm& farm);
    void OnTriggerExit(Collider& other) override;

private:
    // After-frame steps, in their order.
    void WorkLoad();
    void BrakeAndReverseLamps();
    void BurnFuel(double now);
    void FlashSignals(double now);
    void ExhaustSmoke();
    void CancelTurnSignal(double now);
    void TyreSprayAndDust();
    void RainEdges();
    void PlaceMapIcon();
    void EngineBraking();
    void LimitSpeed();
    void FullGrainTank();
    void CombineUnloadPoint();
    void WaterSplash(double now);
    void RunningSound(double now);
    void SettleWhenHeld();

    void MoveSuspension(float dt);
    void SwitchLamps(const std::vector<Ref<VehicleLight>>& lamps, bool on);
    void AimProjector(float pitch, float farDistance);
    void SetProjector(bool on);
    void SetPlaySounds(bool on);
    void CancelCruise();
    Task StopRoutine();
    void CreateMapIcon();
    void FindMirrorThrottles();
    void PlayAll(const std::vector<Ref<ParticleSystem>>& systems, bool play);

    float heldFor_ = 0.0f;  // seconds the brakes have held the vehicle still
};

}  // namespace furrow
