#pragma once
#include <vector>

#include "platform/app/dump_value.h"
#include "platform/content/field_table.h"
#include "platform/content/prefab_ref.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/scene/task.h"
#include "vehicles/machine_kind.h"

namespace furrow {

class VehicleHost;
class TowedMachine;
class FieldArea;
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
struct DriverInput;

// What content sets on a vehicle besides the parts of its model: its kind, its tank, its
// grain tank, its top speed, and the fuel and grain it comes into the world with.
struct VehicleSettings {
    MachineKind kind = MachineKind::Tractor;
    bool smokey_vehicle = false;            // smokes from lower engine speeds
    bool isOffroad = false;                 // throws spray like on wet roads, whatever the weather
    float fuel_tank_capacity = 1400.0f;
    float current_fuel_left = 1400.0f;      // the tank when it comes into the world
    float combine_capacity = 200.0f;        // grain tank, in harvested plants
    float combine_harvest_progress = 0.0f;  // grain when it comes into the world
    int harvested_plant_type = 0;
    float init_maxSpeed = 0.0f;             // m/s; 0: no limit
};

// A self-propelled machine the player owns: tractor, combine, truck or pickup. Its model
// carries its catalogue id, which names every key the world save writes for it.
//
// It owns what is not vehicle physics: fuel, the speed limit, work mode with the hitched
// tool, a combine's grain tank, cruise control, engine brake, handbrake, suspension height,
// wipers, mirrors, smoke and spray, and its lamps and signals. Driving input reaches the
// physics only through its VehicleController. What content sets is in `settings` (with the
// references to the model's own parts: lamps, sounds, cameras, effects); the rest is state.
// The work is split by concern: creation and the after-frame steps (vehicle.cpp), smoke,
// spray and splashes (_effects), lamps and signals (_lamps_and_signals), the driver's
// operations (_actions) and the state dump (_state).
class RearCameraDelayer;
class SkidMarks;
class Vehicle : public Component {
public:
    // ---- identity and links ----
    Ref<VehicleHost> main;                 // the gameplay controller, found before the first frame
    int veh_id = 0;                        // catalogue id
    Ref<VehicleController> vehicleController;
    VehicleSettings settings;
    Ref<FieldArea> current_farm;           // the field last entered (the tools clear it)
    Ref<TowedMachine> trailer;             // the hitched tool or trailer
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
    Ref<ParticleSystem> smoke_system, smoke_system2;
    std::vector<Ref<ParticleSystem>> wheels_smoke;
    Ref<EngineSound> soundController;
    Ref<AudioSource> sound_reverse, sound_enginebrake, sound_handbrake_on, sound_handbrake_off, sound_suspension;
    Ref<AudioSource> start_engine, stop_engine, sound_start_fail;
    Ref<Camera> RearCamL, RearCamR, RearCamCentral;
    // The render throttle on each mirror camera, looked up once when created.
    Ref<RearCameraDelayer> rearcamdelayer_l, rearcamdelayer_r, rearcamdelayer_c;
    Ref<GameObject> central_cam_container, shadow;
    Ref<SkidMarks> skidmarks;              // where its sliding tyres leave marks; none: no marks
    Ref<Animator> wipers_anim;
    bool wipers_on = false;
    Ref<GameObject> hd_weather_system;
    bool raining = false, start_rain = false, stop_rain = false;

    // ---- suspension ----
    int suspensions_dir = 0;               // -1 lowering, +1 raising, 0 idle
    float init_suspensionTravel = 0.0f;

    // ---- fuel and engine ----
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
    bool smoking_tyres = false, play_dust = false;
    bool engine_brake = false;
    bool handbrake = false;

    // ---- map icon ----
    PrefabRef icon_minimap;
    Ref<GameObject> icon_minimap_instance;

    // ---- combine ----
    float combine_harvest_progress = 0.0f; // grain in the tank, in harvested plants
    Ref<Animator> animator_unload_combine;
    int harvested_plant_type = 0;
    Ref<ParticleSystem> unload_particles;
    Ref<GameObject> combine_unload_point;

    // ---- work and speed ----
    bool working = false;
    float maxSpeed = 0.0f;                 // the top speed now: halved while working a field

    // Time after ignition until the running sound comes on (s).
    static constexpr float kRunningSoundDelay = 2.0f;
    static constexpr float kFuelStepSeconds = 4.0f;
    // Mirror pictures are redrawn this often: every 0.05 s on strong devices, else 0.25 s.
    static constexpr float kMirrorPeriodFast = 0.05f;
    static constexpr float kMirrorPeriodSlow = 0.25f;
    static constexpr float kIconHeight = 1005.0f;

    static void Describe(FieldTable<Vehicle>& t);

    // The kind and its three content flags. Combines (the machines that are neither tractors
    // nor other road vehicles) have a grain tank.
    MachineKind kind() const { return settings.kind; }
    bool isTractor() const { return machine_kind::Has(settings.kind, machine_kind::kTractorBit); }
    bool isOther() const { return machine_kind::Has(settings.kind, machine_kind::kOtherBit); }
    bool isPickup() const { return machine_kind::Has(settings.kind, machine_kind::kPickupBit); }
    bool isCombine() const { return !isTractor() && !isOther(); }
    bool isActiveVehicle() const;
    // The vehicle stands in the fuel point's zone.
    bool atFuelPoint() const { return fuelPointOverlaps_ > 0; }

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

    // ---- the driver leaves ----
    // Everything the driver held is let go: pedals, clutch and steering at rest, the horn and
    // the engine brake off. The handbrake lever and the engine stay as they are.
    void ReleaseDriverControls();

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

    // ---- the vehicle's own say over its driver's input ----
    // Applied by the frame's input mapping to every vehicle, after the driver's input, in
    // this order: auto drive takes the wheel (the physics gets no throttle, no brakes and
    // neutral); the engine brake, while on, brakes lightly above 15 km/h and lets go below.
    void ApplyDrivingRules(DriverInput& input);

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
    void EnterFarm(FieldArea& field);
    void OnTriggerExit(Collider& other) override;

private:
    // After-frame steps, in their order.
    void WorkLoad();
    void BrakeAndReverseLamps();
    void CheckStall();
    void BurnFuel(double now);
    void FlashSignals(double now);
    void ExhaustSmoke();
    void CancelTurnSignal(double now);
    void TyreSprayAndDust();
    void LeaveSkidMarks();
    void RainEdges();
    void PlaceMapIcon();
    void LimitSpeed();
    void FullGrainTank();
    void CombineUnloadPoint();
    void WaterSplash(double now);
    void RunningSound(double now);
    void SettleWhenHeld();

    // Auto drive takes the wheel round a loop of waypoints.
    void DriveRound(Transform* loop);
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
    int fuelPointOverlaps_ = 0;  // colliders of the vehicle inside the fuel point's zone
};

}  // namespace furrow
