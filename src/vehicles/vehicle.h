#pragma once
#include <string>
#include <vector>

#include "platform/app/dump_value.h"
#include "platform/content/field_table.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/scene/task.h"
#include "vehicles/driving_aids.h"
#include "vehicles/fuel_and_engine.h"
#include "vehicles/grain_tank.h"
#include "vehicles/lamps_and_signals.h"
#include "vehicles/machine_kind.h"
#include "vehicles/map_icon.h"
#include "vehicles/mirror_cameras.h"
#include "vehicles/suspension.h"
#include "vehicles/vehicle_effects.h"
#include "vehicles/wipers_and_rain.h"
#include "vehicles/work_mode.h"
#include "vehicles/zone_overlaps.h"

namespace furrow {

class VehicleHost;
class Point;
class SkidMarks;
class VehicleController;
class Animation;
class AudioSource;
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
// The one component the rest of the game calls: every operation of the vehicle is here by
// name and hands the work to a part it owns, each a class of its own: the lamps and signals,
// the fuel and the engine switch, the driving aids (cruise control, engine brake, handbrake,
// top speed), work mode with the machine behind, a combine's grain tank, the suspension, the
// effects (smoke, spray, dust, water), the wipers and rain, the mirror cameras and the map
// icon. The parts' state that other code reads by name is reachable under those names. What
// content sets is in `settings` and in the parts (the content keys name the fields of both as
// the vehicle's own). Driving input reaches the physics only through its VehicleController.
// Creation and the per-frame work are in vehicle.cpp, the operations in vehicle_actions.cpp,
// the state dump in vehicle_state.cpp, the zones of the world in vehicle_zones.cpp.
class Vehicle : public Component {
public:
    // ---- identity, links, the driver ----
    Ref<VehicleHost> main;                 // the gameplay controller, found before the first frame
    int veh_id = 0;                        // catalogue id
    Ref<VehicleController> vehicleController;
    VehicleSettings settings;
    Ref<Animation> driver_anim;
    Ref<AudioSource> sound_reverse;
    double last_update_crash = 0.0;
    Ref<Point> current_point;  // the marker of the place the vehicle is at (fuel, animals, wood, hay)

    // ---- the parts ----
    LampsAndSignals lamps;
    FuelAndEngine engine;
    DrivingAids aids;
    WorkMode work;
    GrainTank grainTank;
    Suspension suspension;
    VehicleEffects effects;
    WipersAndRain wipers;
    MirrorCameras mirrors;
    MapIcon mapIcon;

    // ---- the parts' state other code reads by these names ----
    Ref<TowedMachine>& trailer = work.trailer;
    Ref<FieldArea>& current_farm = work.current_farm;
    Ref<GameObject>& vehicle_attach = work.vehicle_attach;
    bool& working = work.working;
    bool& auto_driving = work.auto_driving;
    bool& engine_on = engine.engine_on;
    bool& ignited_engine = engine.ignited_engine;
    float& current_fuel_left = engine.current_fuel_left;
    float& fuel_percent = engine.fuel_percent;
    Ref<EngineSound>& soundController = engine.soundController;
    Ref<AudioSource>& sound_start_fail = engine.sound_start_fail;
    bool& handbrake = aids.handbrake;
    int& headlight_phase = lamps.headlight_phase;
    bool& leftBlinkers = lamps.leftBlinkers;
    bool& rightBlinkers = lamps.rightBlinkers;
    float& combine_harvest_progress = grainTank.combine_harvest_progress;
    Ref<Camera>& RearCamL = mirrors.RearCamL;
    Ref<Camera>& RearCamR = mirrors.RearCamR;
    Ref<GameObject>& icon_minimap_instance = mapIcon.icon_minimap_instance;
    bool& inWater = effects.inWater;
    Ref<SkidMarks>& skidmarks = effects.skidmarks;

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
    void Detach() { work.Detach(); }
    void CruiseControl(bool on);
    void EngineBrake(bool on);
    void Handbrake();
    void Suspensions(bool lower) { suspension.Suspensions(lower); }
    void SuspensionSound() { suspension.SuspensionSound(); }
    void WiperSwitch() { wipers.WiperSwitch(); }
    void SwitchMirrors(bool on);
    void Repair();
    void StopMe();
    void UnloadCombine(bool unload) { grainTank.UnloadCombine(unload); }
    float GetCombineProgress() const { return grainTank.GetCombineProgress(settings.combine_capacity); }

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

    // ---- lamps and signals (with the machine behind) ----
    void Headlights(int phase) { lamps.Headlights(phase, trailer.get()); }
    int HeadlightSwitch() { return lamps.HeadlightSwitch(trailer.get()); }
    void Blitz(bool on) { lamps.Blitz(on, trailer.get()); }
    void StopLights(bool on) { lamps.StopLights(on, trailer.get()); }
    void RearLights(bool on) { lamps.RearLights(on, trailer.get()); }
    void Blinkers(int dir, bool lit) { lamps.Blinkers(dir, lit, trailer.get()); }
    void TurnSignals(int dir) { lamps.TurnSignals(dir, Yaw(), trailer.get()); }
    void Hazards() { lamps.Hazards(trailer.get()); }
    void HazardLights(bool on) { lamps.HazardLights(on); }
    void Horn(bool on) { lamps.Horn(on); }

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
    // Tagged zones of the world: fields, the fuel point, the animal farm, the wood and hay
    // points, the sale points and water; and what the vehicle runs into (vehicle_zones.cpp).
    void OnTriggerEnter(Collider& other) override;
    void EnterFarm(FieldArea& field);
    void OnTriggerExit(Collider& other) override;
    void OnCollisionEnter(const Collision& collision) override;

    // Unlocked when one of the trucks takes on wood.
    static constexpr const char* kTruckWoodAchievement = "Tq8vXe2LwPz0NbA1QE";
    // The physics layers a collision reads: walkers, and two kinds of things that cause no
    // crash (the first not even a strike).
    static constexpr int kPedestrianLayer = 11;
    static constexpr int kIgnoredLayer = 17;
    static constexpr int kNoCrashLayer = 24;
    static constexpr double kCrashInterval = 2.0;  // seconds between crash reactions

private:
    // After-frame steps that join parts, in their order.
    void WorkLoad();
    void BrakeAndReverseLamps();
    void CheckStall();
    void BurnFuel(double now);
    void TyreSprayAndDust();
    void FullGrainTank();
    void CombineUnloadPoint();
    void SettleWhenHeld();
    // The engine stops as its switch would: through the game for the driven vehicle.
    void EngineDied();
    // Zones and collisions (vehicle_zones.cpp).
    void EnterWater();
    void EnterPoint(const std::string& tag, const Collider& zone);
    void LoadAtPoint(bool hay, bool driven);
    void StrikeWalker(const GameObject& struck);
    void CrashReaction();
    Task StopRoutine();

    float heldFor_ = 0.0f;  // seconds the brakes have held the vehicle still
    int fuelPointOverlaps_ = 0;  // colliders of the vehicle inside the fuel point's zone
    ZoneOverlaps zones_;         // the vehicle's colliders in each zone that has a rule
};

}  // namespace furrow
