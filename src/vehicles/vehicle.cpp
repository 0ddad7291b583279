/*
 * Brings a vehicle into the world and runs its frame-by-frame work by joining the parts it owns.
 * Content keys fill the settings and the parts, Awake copies the starting amounts into the parts'
 * running state, and Start finds the gameplay controller and brings lamps, wipers and engine to
 * their first state. From then on the fixed step moves the suspension, while LateUpdate takes the
 * other parts in a set order and hands them what they need from the drivetrain, the controller,
 * the host and the towed machine.
 */
#include "vehicles/vehicle.h"

#include <cmath>

#include "core/level.h"
#include "platform/audio/audio_source.h"
#include "platform/content/component_registry.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/animation.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/scene/log.h"
#include "platform/scene/time.h"
#include "platform/vehicle/drivetrain.h"
#include "platform/vehicle/engine_sound.h"
#include "platform/vehicle/vehicle_physics.h"
#include "platform/vehicle/wheel_collider.h"
#include "vehicles/auto_drive.h"
#include "vehicles/towed_machine.h"
#include "vehicles/vehicle_controller.h"
#include "vehicles/vehicle_host.h"
#include "vehicles/vehicle_light.h"

namespace furrow {

namespace {
constexpr int kTutorialFullTank = 8;
constexpr float kSettleSpeed = 0.15f;  // m/s and rad/s: springs rocking, not rolling
constexpr float kSettleTime = 0.5f;    // s

// The kind's three content flags, each one bit of it.
template <uint8_t Bit> void SetKindFlag(Vehicle& v, const bool& on) { v.settings.kind = machine_kind::With(v.settings.kind, Bit, on); }
template <uint8_t Bit> bool KindFlag(const Vehicle& v) { return machine_kind::Has(v.settings.kind, Bit); }
}  // namespace

// The content keys name the fields of the settings and of the parts as the vehicle's own.
void Vehicle::Describe(FieldTable<Vehicle>& t) {
    using V = Vehicle;
    using S = VehicleSettings;
    // A key with two member pointers reaches through a part into its field. The keys for fuel,
    // grain and plant type land in the settings, not in the parts that use them up; Awake carries
    // them over.
    t.Field("main", &V::main)
        .Field("veh_id", &V::veh_id)
        .Field("vehicleController", &V::vehicleController)
        .Field<bool>("isTractor", &SetKindFlag<machine_kind::kTractorBit>, &KindFlag<machine_kind::kTractorBit>)
        .Field<bool>("isOther", &SetKindFlag<machine_kind::kOtherBit>, &KindFlag<machine_kind::kOtherBit>)
        .Field<bool>("isPickup", &SetKindFlag<machine_kind::kPickupBit>, &KindFlag<machine_kind::kPickupBit>)
        .Field("vehicle_attach", &V::work, &WorkMode::vehicle_attach)
        .Field("projection_light", &V::lamps, &LampsAndSignals::projection_light)
        .Field("stops", &V::lamps, &LampsAndSignals::stops)
        .Field("blinkers_left", &V::lamps, &LampsAndSignals::blinkers_left)
        .Field("blinkers_right", &V::lamps, &LampsAndSignals::blinkers_right)
        .Field("low_beam", &V::lamps, &LampsAndSignals::low_beam)
        .Field("high_beam", &V::lamps, &LampsAndSignals::high_beam)
        .Field("rear_lights", &V::lamps, &LampsAndSignals::rear_lights)
        .Field("sound_blink", &V::lamps, &LampsAndSignals::sound_blink)
        .Field("sound_horn", &V::lamps, &LampsAndSignals::sound_horn)
        .Field("driver_anim", &V::driver_anim)
        .Field("auto_drive_script", &V::work, &WorkMode::auto_drive_script)
        .Field("smokey_vehicle", &V::settings, &S::smokey_vehicle)
        .Field("smoke_system", &V::effects, &VehicleEffects::smoke_system)
        .Field("smoke_system2", &V::effects, &VehicleEffects::smoke_system2)
        .Field("wheels_smoke", &V::effects, &VehicleEffects::wheels_smoke)
        .Field("sound_reverse", &V::sound_reverse)
        .Field("sound_enginebrake", &V::aids, &DrivingAids::sound_enginebrake)
        .Field("sound_handbrake_on", &V::aids, &DrivingAids::sound_handbrake_on)
        .Field("sound_handbrake_off", &V::aids, &DrivingAids::sound_handbrake_off)
        .Field("sound_suspension", &V::suspension, &Suspension::sound_suspension)
        .Field("start_engine", &V::engine, &FuelAndEngine::start_engine)
        .Field("stop_engine", &V::engine, &FuelAndEngine::stop_engine)
        .Field("sound_start_fail", &V::engine, &FuelAndEngine::sound_start_fail)
        .Field("RearCamL", &V::mirrors, &MirrorCameras::RearCamL)
        .Field("RearCamR", &V::mirrors, &MirrorCameras::RearCamR)
        .Field("RearCamCentral", &V::mirrors, &MirrorCameras::RearCamCentral)
        .Field("central_cam_container", &V::mirrors, &MirrorCameras::central_cam_container)
        .Field("shadow", &V::mirrors, &MirrorCameras::shadow)
        .Field("wipers_anim", &V::wipers, &WipersAndRain::wipers_anim)
        .Field("hd_weather_system", &V::wipers, &WipersAndRain::hd_weather_system)
        .Field("fuel_tank_capacity", &V::settings, &S::fuel_tank_capacity)
        .Field("current_fuel_left", &V::settings, &S::current_fuel_left)
        .Field("water_particles", &V::effects, &VehicleEffects::water_particles)
        .Field("water_particles2", &V::effects, &VehicleEffects::water_particles2)
        .Field("isOffroad", &V::settings, &S::isOffroad)
        .Field("icon_minimap", &V::mapIcon, &MapIcon::icon_minimap)
        .Field("combine_capacity", &V::settings, &S::combine_capacity)
        .Field("combine_harvest_progress", &V::settings, &S::combine_harvest_progress)
        .Field("animator_unload_combine", &V::grainTank, &GrainTank::animator_unload_combine)
        .Field("harvested_plant_type", &V::settings, &S::harvested_plant_type)
        .Field("unload_particles", &V::grainTank, &GrainTank::unload_particles)
        .Field("combine_unload_point", &V::grainTank, &GrainTank::combine_unload_point)
        .Field("init_maxSpeed", &V::settings, &S::init_maxSpeed);
}

// ---------------------------------------------------------------- links

Rigidbody* Vehicle::body() const { return GetComponent<Rigidbody>(); }
// Looked up anew on each call and null when the vehicle has no such component, so test the result
// before using it.
Drivetrain* Vehicle::drivetrain() const { return GetComponent<Drivetrain>(); }
VehiclePhysics* Vehicle::physics() const { return GetComponent<VehiclePhysics>(); }

std::vector<WheelCollider*> Vehicle::Wheels() const {
    const VehiclePhysics* p = physics();
    return p ? p->wheels() : std::vector<WheelCollider*>{};
}

float Vehicle::SpeedKmh() const {
    const VehicleController* c = vehicleController.get();
    return c ? c->vehicleSpeed_Km : 0.0f;
}

float Vehicle::Yaw() const { return transform().eulerAngles().y; }

// Compares catalogue ids, not addresses. False without a host or a current vehicle, so a true
// result also proves that main is set, which EngineDied relies on.
bool Vehicle::isActiveVehicle() const {
    const VehicleHost* host = main.get();
    const Vehicle* active = host ? host->CurrentVehicle() : nullptr;
    return active && active->veh_id == veh_id;
}

// ---------------------------------------------------------------- creation

void Vehicle::Awake() {
    // An unknown combination of flags is only logged; creation carries on with it.
    if (!machine_kind::IsKnown(settings.kind)) {
        Log::Error("vehicle " + std::to_string(veh_id) + ": isTractor, isOther and isPickup name no kind of machine");
    }
    // The settings keep the starting amounts, while the parts hold the amounts that change during
    // play.
    engine.current_fuel_left = settings.current_fuel_left;
    grainTank.combine_harvest_progress = settings.combine_harvest_progress;
    grainTank.harvested_plant_type = settings.harvested_plant_type;
    // Links set by content win; only empty ones are filled from this vehicle's own components.
    if (!vehicleController) vehicleController = GetComponent<VehicleController>();
    if (!work.auto_drive_script) work.auto_drive_script = GetComponent<furrow::AutoDrive>();
    if (!engine.soundController) engine.soundController = GetComponent<EngineSound>();
    // Has to come before the first suspension step, which takes both of its targets from this
    // measurement.
    suspension.Measure(physics());
    mirrors.Create(Level::GetDeviceRange());
    effects.Create(settings.smokey_vehicle);
    mapIcon.Create(transform());
    aids.maxSpeed = settings.init_maxSpeed;
}

void Vehicle::Start() {
    // Found here for the frame work, which asks the host about rain and the driven vehicle.
    if (!main) main = VehicleHost::Find();
    lamps.AllOff(trailer.get());
    wipers.Park();
    if (Animation* driver = driver_anim.get()) {
        // The driver holds the first pose of the steering clip.
        driver->speed = 0.0f;
        driver->Play("steer");
    }
    if (AudioSource* reverse = sound_reverse.get()) reverse->volume = 0.5f;
    last_update_crash = Time::time;
    mirrors.ClearToSky();
    if (isCombine()) grainTank.StopUnloading();
    engine.SetPlaySounds(engine_on);
    // Brings the drivetrain into line with the switch. With the switch on and the drivetrain still
    // stopped, CheckStall would take the vehicle for a stalled one.
    if (Drivetrain* d = drivetrain()) engine_on ? d->StartEngine() : d->StopEngine();
}

// ---------------------------------------------------------------- fixed step

void Vehicle::FixedUpdate() { suspension.Move(Time::fixedDeltaTime, physics()); }

// ---------------------------------------------------------------- after every frame

void Vehicle::LateUpdate() {
    // Read once, so that the timed steps of one frame share the same moment.
    const double now = Time::time;
    // Goes before LimitSpeed further down, so the limit applied this frame already reflects the
    // field work.
    WorkLoad();
    BrakeAndReverseLamps();
    CheckStall();
    BurnFuel(now);
    lamps.FlashSignals(now, Yaw(), trailer.get());
    const Drivetrain* d = drivetrain();
    effects.ExhaustSmoke(d ? d->rpm() : 0.0f);
    lamps.CancelTurnSignal(now, trailer.get());
    TyreSprayAndDust();
    effects.LeaveSkidMarks(Wheels());
    const VehicleHost* host = main.get();
    wipers.RainEdges(host && host->IsRaining());
    mapIcon.Follow(transform().position());
    aids.LimitSpeed(body());
    FullGrainTank();
    CombineUnloadPoint();
    effects.WaterSplash(now, physics());
    engine.RunningSound(now);
    SettleWhenHeld();
}

void Vehicle::WorkLoad() {
    const bool halved = work.WorkTheField();
    // Worked out from the settings each frame, so the halving never compounds: 10 m/s becomes 5
    // during work and returns to 10 afterwards. A setting of 0, meaning no limit, stays 0 when
    // halved.
    aids.maxSpeed = halved ? settings.init_maxSpeed * 0.5f : settings.init_maxSpeed;
}

void Vehicle::BrakeAndReverseLamps() {
    const VehicleController* c = vehicleController.get();
    const Drivetrain* d = drivetrain();
    const float brake = c ? c->driverInput().brake : 0.0f;
    // Gear 0 is treated as reverse, and a vehicle without a drivetrain counts as not reversing.
    // The lamps' return value decides whether cruise control ends.
    if (lamps.FollowBrakeAndGear(brake, d && d->gear == 0, trailer.get())) aids.CancelCruise();
}

// The driven vehicle goes through the host. Any other takes RunDry, which sets the handbrake,
// stops the drivetrain and puts out the headlights, but plays no stop sound and leaves cruise
// control alone.
void Vehicle::EngineDied() {
    if (isActiveVehicle()) {
        main->StartStopEngine(false);
    } else {
        RunDry();
    }
}

// A drivetrain that died under load (the clutch let out in gear without the revs to carry
// it) is a stalled engine: switched off, with the sound of an engine that will not turn.
void Vehicle::CheckStall() {
    const Drivetrain* d = drivetrain();
    // A stall needs the switch on and the drivetrain stopped; an engine that was switched off is
    // not a stall.
    if (!engine_on || !d || d->engineRunning()) return;
    engine.PlayStartFail();
    EngineDied();
}

void Vehicle::BurnFuel(double now) {
    if (engine.BurnFuel(now, settings.fuel_tank_capacity)) EngineDied();
}

void Vehicle::TyreSprayAndDust() {
    const VehicleHost* host = main.get();
    // An offroad vehicle counts as wet even without a host to ask about rain.
    const bool wet = settings.isOffroad || (host && host->IsRaining());
    effects.TyreSprayAndDust(SpeedKmh(), wet, working, trailer.get());
}

void Vehicle::ApplyDrivingRules(DriverInput& input) {
    // Written on every call, true or false, so the driver gets the wheel back at the first call
    // after auto drive ends.
    input.handsOff = auto_driving;
    aids.ApplyEngineBrake(input, SpeedKmh());
}

void Vehicle::FullGrainTank() {
    // A full tank ends field work first and then auto drive; either may be on without the other.
    if (!isCombine() || !grainTank.Full(settings.combine_capacity)) return;
    if (working) {
        // Only a player at this very step moves on, from 8 to 9, and only if the combine was
        // working when the tank filled.
        if (Level::GetTutorial() == kTutorialFullTank) {
            // The tutorial's panel for this step is shown once the tutorial panels exist.
            Level::SetTutorial(kTutorialFullTank + 1);
            // The minimap points at the grain trailers once it exists.
        }
        Work(false);
    }
    // AutoDrive takes no on or off argument, so it is called only while auto drive is running.
    if (auto_driving) AutoDrive();
}

// The filling point beside a combine is there while the driven vehicle tows a trailer that
// takes grain.
void Vehicle::CombineUnloadPoint() {
    if (settings.kind != MachineKind::Combine || !grainTank.combine_unload_point) return;
    const VehicleHost* host = main.get();
    const Vehicle* active = host ? host->CurrentVehicle() : nullptr;
    // Decided afresh each time, so the point goes away once the trailer is unhitched or the player
    // changes to a vehicle that does not qualify. A driven combine never qualifies, being neither
    // tractor nor other.
    bool wanted = false;
    if (active && (active->isTractor() || active->isOther())) {
        if (const TowedMachine* t = active->trailer.get()) {
            const int id = t->TrailerId();
            wanted = id == 13 || id == 14 || id == 25;
        }
    }
    grainTank.ShowUnloadPoint(wanted);
}

// A vehicle held by its brakes keeps rocking on its springs by a few millimetres after a hard
// stop; once it has stood for a moment it is put to sleep, which the physics keeps while
// the brakes hold.
void Vehicle::SettleWhenHeld() {
    const VehiclePhysics* p = physics();
    Rigidbody* b = body();
    // Any failed condition restarts the count, so the stillness must be unbroken. A rocking speed
    // of 0.1 passes, 0.2 does not. Kinematic bodies, such as one held by StopRoutine, are left
    // out, as are those already asleep. The null tests must stay in front, since the later ones
    // use both pointers.
    if (!p || !b || b->isKinematic || b->IsSleeping() || !p->holding() || glm::length(b->velocity()) > kSettleSpeed ||
        glm::length(b->angularVelocity()) > kSettleSpeed) {
        heldFor_ = 0.0f;
        return;
    }
    heldFor_ += Time::deltaTime;
    // With frames of 0.02 s this takes about 25 in a row. Clearing the count makes a vehicle that
    // wakes again stand still for the full time before its next sleep.
    if (heldFor_ >= kSettleTime) {
        b->Sleep();
        heldFor_ = 0.0f;
    }
}

FURROW_REGISTER_COMPONENT(Vehicle)

}  // namespace furrow
