#include "vehicles/vehicle.h"

#include <algorithm>
#include <cmath>

#include "vehicles/rear_camera_delayer.h"
#include "core/level.h"
#include "platform/audio/audio_source.h"
#include "platform/content/component_registry.h"
#include "platform/content/prefab.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/animation.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/scene/log.h"
#include "platform/scene/time.h"
#include "platform/scene/world.h"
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
constexpr float kSmokeRpmSmokey = 1000.0f;
constexpr float kEngineBrakeSpeed = 15.0f;  // km/h
constexpr float kEngineBrakeValue = 0.1f;
constexpr float kLoweredSuspension = 0.35f;  // share of the full travel
constexpr int kTutorialFullTank = 8;
constexpr float kSettleSpeed = 0.15f;  // m/s and rad/s: springs rocking, not rolling
constexpr float kSettleTime = 0.5f;    // s

// The kind's three content flags, each one bit of it.
template <uint8_t Bit> void SetKindFlag(Vehicle& v, const bool& on) { v.settings.kind = machine_kind::With(v.settings.kind, Bit, on); }
template <uint8_t Bit> bool KindFlag(const Vehicle& v) { return machine_kind::Has(v.settings.kind, Bit); }
}  // namespace

void Vehicle::Describe(FieldTable<Vehicle>& t) {
    t.Field("main", &Vehicle::main)
        .Field("veh_id", &Vehicle::veh_id)
        .Field("vehicleController", &Vehicle::vehicleController)
        .Field<bool>("isTractor", &SetKindFlag<machine_kind::kTractorBit>, &KindFlag<machine_kind::kTractorBit>)
        .Field<bool>("isOther", &SetKindFlag<machine_kind::kOtherBit>, &KindFlag<machine_kind::kOtherBit>)
        .Field<bool>("isPickup", &SetKindFlag<machine_kind::kPickupBit>, &KindFlag<machine_kind::kPickupBit>)
        .Field("vehicle_attach", &Vehicle::vehicle_attach)
        .Field("projection_light", &Vehicle::projection_light)
        .Field("stops", &Vehicle::stops)
        .Field("blinkers_left", &Vehicle::blinkers_left)
        .Field("blinkers_right", &Vehicle::blinkers_right)
        .Field("low_beam", &Vehicle::low_beam)
        .Field("high_beam", &Vehicle::high_beam)
        .Field("rear_lights", &Vehicle::rear_lights)
        .Field("sound_blink", &Vehicle::sound_blink)
        .Field("sound_horn", &Vehicle::sound_horn)
        .Field("driver_anim", &Vehicle::driver_anim)
        .Field("auto_drive_script", &Vehicle::auto_drive_script)
        .Field("smokey_vehicle", &Vehicle::settings, &VehicleSettings::smokey_vehicle)
        .Field("smoke_system", &Vehicle::smoke_system)
        .Field("smoke_system2", &Vehicle::smoke_system2)
        .Field("wheels_smoke", &Vehicle::wheels_smoke)
        .Field("sound_reverse", &Vehicle::sound_reverse)
        .Field("sound_enginebrake", &Vehicle::sound_enginebrake)
        .Field("sound_handbrake_on", &Vehicle::sound_handbrake_on)
        .Field("sound_handbrake_off", &Vehicle::sound_handbrake_off)
        .Field("sound_suspension", &Vehicle::sound_suspension)
        .Field("start_engine", &Vehicle::start_engine)
        .Field("stop_engine", &Vehicle::stop_engine)
        .Field("sound_start_fail", &Vehicle::sound_start_fail)
        .Field("RearCamL", &Vehicle::RearCamL)
        .Field("RearCamR", &Vehicle::RearCamR)
        .Field("RearCamCentral", &Vehicle::RearCamCentral)
        .Field("central_cam_container", &Vehicle::central_cam_container)
        .Field("shadow", &Vehicle::shadow)
        .Field("wipers_anim", &Vehicle::wipers_anim)
        .Field("hd_weather_system", &Vehicle::hd_weather_system)
        .Field("fuel_tank_capacity", &Vehicle::settings, &VehicleSettings::fuel_tank_capacity)
        .Field("current_fuel_left", &Vehicle::settings, &VehicleSettings::current_fuel_left)
        .Field("water_particles", &Vehicle::water_particles)
        .Field("water_particles2", &Vehicle::water_particles2)
        .Field("isOffroad", &Vehicle::settings, &VehicleSettings::isOffroad)
        .Field("icon_minimap", &Vehicle::icon_minimap)
        .Field("combine_capacity", &Vehicle::settings, &VehicleSettings::combine_capacity)
        .Field("combine_harvest_progress", &Vehicle::settings, &VehicleSettings::combine_harvest_progress)
        .Field("animator_unload_combine", &Vehicle::animator_unload_combine)
        .Field("harvested_plant_type", &Vehicle::settings, &VehicleSettings::harvested_plant_type)
        .Field("unload_particles", &Vehicle::unload_particles)
        .Field("combine_unload_point", &Vehicle::combine_unload_point)
        .Field("init_maxSpeed", &Vehicle::settings, &VehicleSettings::init_maxSpeed);
}

// ---------------------------------------------------------------- links

Rigidbody* Vehicle::body() const { return GetComponent<Rigidbody>(); }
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

bool Vehicle::isActiveVehicle() const {
    const VehicleHost* host = main.get();
    const Vehicle* active = host ? host->CurrentVehicle() : nullptr;
    return active && active->veh_id == veh_id;
}

// ---------------------------------------------------------------- creation

void Vehicle::Awake() {
    if (!machine_kind::IsKnown(settings.kind)) {
        Log::Error("vehicle " + std::to_string(veh_id) + ": isTractor, isOther and isPickup name no kind of machine");
    }
    current_fuel_left = settings.current_fuel_left;
    combine_harvest_progress = settings.combine_harvest_progress;
    harvested_plant_type = settings.harvested_plant_type;
    if (!vehicleController) vehicleController = GetComponent<VehicleController>();
    if (!auto_drive_script) auto_drive_script = GetComponent<furrow::AutoDrive>();
    if (!soundController) soundController = GetComponent<EngineSound>();
    if (const VehiclePhysics* p = physics(); p && p->frontAxle()) {
        if (const WheelCollider* w = p->frontAxle()->leftWheel.get()) init_suspensionTravel = w->suspensionTravel;
    }
    if (Level::GetDeviceRange() <= 0) {
        if (GameObject* s = shadow.get()) s->SetActive(false);
        if (GameObject* c = central_cam_container.get()) c->SetActive(false);
    }
    if (settings.smokey_vehicle) smoke_rpm = kSmokeRpmSmokey;
    CreateMapIcon();
    FindMirrorThrottles();
    maxSpeed = settings.init_maxSpeed;
}

void Vehicle::FindMirrorThrottles() {
    auto throttleOf = [](const Ref<Camera>& cam) -> RearCameraDelayer* {
        return cam ? cam->GetComponent<RearCameraDelayer>() : nullptr;
    };
    rearcamdelayer_l = throttleOf(RearCamL);
    rearcamdelayer_r = throttleOf(RearCamR);
    rearcamdelayer_c = throttleOf(RearCamCentral);
}

void Vehicle::CreateMapIcon() {
    World* world = World::Current();
    if (icon_minimap.empty() || !world) return;
    GameObject* icon = icon_minimap.get()->Instantiate(*world, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    icon->transform().SetParent(&transform(), true);
    icon_minimap_instance = icon;
}

void Vehicle::Start() {
    if (!main) main = VehicleHost::Find();
    Blinkers(0, false);
    Headlights(0);
    RearLights(false);
    StopLights(false);
    if (Animator* w = wipers_anim.get()) w->SetBool("ExitIdle", false);
    if (GameObject* rain = hd_weather_system.get()) rain->SetActive(false);
    if (Animation* driver = driver_anim.get()) {
        // The driver holds the first pose of the steering clip.
        driver->speed = 0.0f;
        driver->Play("steer");
    }
    if (AudioSource* reverse = sound_reverse.get()) reverse->volume = 0.5f;
    last_update_crash = Time::time;
    if (Camera* l = RearCamL.get(); l && RearCamR) {
        l->clearSky = true;
        RearCamR->clearSky = true;
    }
    if (isCombine()) {
        if (ParticleSystem* p = unload_particles.get()) p->Stop();
    }
    SetPlaySounds(engine_on);
    if (Drivetrain* d = drivetrain()) engine_on ? d->StartEngine() : d->StopEngine();
}

// ---------------------------------------------------------------- fixed step

void Vehicle::FixedUpdate() { MoveSuspension(Time::fixedDeltaTime); }

void Vehicle::MoveSuspension(float dt) {
    if (suspensions_dir == 0) return;
    const std::vector<WheelCollider*> wheels = Wheels();
    if (wheels.empty()) {
        suspensions_dir = 0;
        return;
    }
    const float lowered = init_suspensionTravel * kLoweredSuspension;
    const float target = suspensions_dir < 0 ? lowered : init_suspensionTravel;
    for (WheelCollider* w : wheels) w->suspensionTravel += (target - w->suspensionTravel) * (dt * 0.5f);
    const float first = wheels.front()->suspensionTravel;
    if (suspensions_dir < 0 && first <= lowered + 0.01f) {
        suspensions_dir = 0;
    } else if (suspensions_dir > 0 && first >= init_suspensionTravel - 0.01f) {
        suspensions_dir = 0;
        for (WheelCollider* w : wheels) w->suspensionTravel = init_suspensionTravel;
    }
}

// ---------------------------------------------------------------- after every frame

void Vehicle::LateUpdate() {
    const double now = Time::time;
    WorkLoad();
    BrakeAndReverseLamps();
    CheckStall();
    BurnFuel(now);
    FlashSignals(now);
    ExhaustSmoke();
    CancelTurnSignal(now);
    TyreSprayAndDust();
    LeaveSkidMarks();
    RainEdges();
    PlaceMapIcon();
    LimitSpeed();
    FullGrainTank();
    CombineUnloadPoint();
    WaterSplash(now);
    RunningSound(now);
    SettleWhenHeld();
}

void Vehicle::WorkLoad() {
    TowedMachine* t = trailer.get();
    if (working && t && current_farm) {
        t->StartAction();
        maxSpeed = settings.init_maxSpeed * 0.5f;
    } else {
        maxSpeed = settings.init_maxSpeed;
    }
}

// A drivetrain that died under load (the clutch let out in gear without the revs to carry
// it) is a stalled engine: switched off, with the sound of an engine that will not turn.
void Vehicle::CheckStall() {
    const Drivetrain* d = drivetrain();
    if (!engine_on || !d || d->engineRunning()) return;
    if (AudioSource* fail = sound_start_fail.get(); fail && !fail->isPlaying()) fail->Play();
    if (isActiveVehicle()) {
        main->StartStopEngine(false);
    } else {
        RunDry();
    }
}

void Vehicle::BurnFuel(double now) {
    if (!engine_on || current_fuel_left <= 0.0f || now - last_update_fuel <= kFuelStepSeconds) return;
    current_fuel_left -= 1.0f;
    last_update_fuel = now;
    if (current_fuel_left > 0.0f) {
        fuel_percent = current_fuel_left / settings.fuel_tank_capacity;
        return;
    }
    // Ran dry; the gauge keeps its last reading.
    if (isActiveVehicle()) {
        main->StartStopEngine(false);
    } else {
        RunDry();
    }
}

void Vehicle::PlaceMapIcon() {
    GameObject* icon = icon_minimap_instance.get();
    if (!icon) return;
    const glm::vec3 p = transform().position();
    icon->transform().SetPosition(glm::vec3(p.x, kIconHeight, p.z));
}

void Vehicle::ApplyDrivingRules(DriverInput& input) {
    input.handsOff = auto_driving;
    if (!engine_brake) return;
    AudioSource* sound = sound_enginebrake.get();
    if (SpeedKmh() > kEngineBrakeSpeed) {
        if (sound && !sound->isPlaying()) sound->Play();
        input.brake = kEngineBrakeValue;
        CancelCruise();
    } else {
        if (sound) sound->Stop();
        input.brake = 0.0f;
    }
}

void Vehicle::LimitSpeed() {
    Rigidbody* b = body();
    if (!b || maxSpeed <= 0.0f) return;
    const glm::vec3 v = b->velocity();
    const float speed = glm::length(v);
    if (speed >= maxSpeed) b->SetVelocity(v / speed * maxSpeed);
}

void Vehicle::FullGrainTank() {
    const float capacity = settings.combine_capacity;
    if (!isCombine() || capacity <= 0.0f || combine_harvest_progress / capacity < 1.0f) return;
    if (working) {
        if (Level::GetTutorial() == kTutorialFullTank) {
            // The tutorial's panel for this step is shown once the tutorial panels exist.
            Level::SetTutorial(kTutorialFullTank + 1);
            // The minimap points at the grain trailers once it exists.
        }
        Work(false);
    }
    if (auto_driving) AutoDrive();
}

void Vehicle::CombineUnloadPoint() {
    if (settings.kind != MachineKind::Combine) return;
    GameObject* point = combine_unload_point.get();
    if (!point) return;
    const VehicleHost* host = main.get();
    const Vehicle* active = host ? host->CurrentVehicle() : nullptr;
    bool wanted = false;
    if (active && (active->isTractor() || active->isOther())) {
        if (const TowedMachine* t = active->trailer.get()) {
            const int id = t->TrailerId();
            wanted = id == 13 || id == 14 || id == 25;
        }
    }
    if (point->activeSelf() != wanted) point->SetActive(wanted);
}

// The engine's running sound comes on a while after ignition.
void Vehicle::RunningSound(double now) {
    if (ignited_engine && now - engine_last_update > kRunningSoundDelay) {
        ignited_engine = false;
        SetPlaySounds(true);
    }
}

// A vehicle held by its brakes keeps rocking on its springs by a few millimetres after a hard
// stop; once it has stood for a moment it is put to sleep, which the physics keeps while
// the brakes hold.
void Vehicle::SettleWhenHeld() {
    const VehiclePhysics* p = physics();
    Rigidbody* b = body();
    if (!p || !b || b->isKinematic || b->IsSleeping() || !p->holding() || glm::length(b->velocity()) > kSettleSpeed ||
        glm::length(b->angularVelocity()) > kSettleSpeed) {
        heldFor_ = 0.0f;
        return;
    }
    heldFor_ += Time::deltaTime;
    if (heldFor_ >= kSettleTime) {
        b->Sleep();
        heldFor_ = 0.0f;
    }
}

FURROW_REGISTER_COMPONENT(Vehicle)

}  // namespace furrow
