// The driver's operations on a vehicle: work mode, auto drive, driving aids, mirrors,
// engine start and stop, and the combine's unloading.
#include <algorithm>

#include "vehicles/rear_camera_delayer.h"
#include "core/level.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/scene/time.h"
#include "platform/vehicle/drivetrain.h"
#include "platform/vehicle/engine_sound.h"
#include "vehicles/auto_drive.h"
#include "vehicles/field_area.h"
#include "vehicles/towed_machine.h"
#include "vehicles/vehicle.h"
#include "vehicles/vehicle_controller.h"
#include "vehicles/vehicle_host.h"


namespace furrow {

namespace {
constexpr float kCruiseMinSpeed = 10.0f;  // km/h (display unit, as the driver sees it)
constexpr float kStartedRpm = 100.0f;

// Whether the player owns the field, and the loop auto drive follows over it.
bool OwnsFarm(const FieldArea* field) { return field && field->OwnedByPlayer(); }
Transform* FarmLoop(const FieldArea* field) { return field ? field->AutoDriveLoop() : nullptr; }
}  // namespace

// ---------------------------------------------------------------- work and auto drive

void Vehicle::Work(bool w) {
    TowedMachine* t = trailer.get();
    Drivetrain* d = drivetrain();
    if (w) {
        if (!t || !current_farm || !OwnsFarm(current_farm.get())) return;
        if (d) d->automatic = false;
        working = true;
        t->AnimateWork(true);
        return;
    }
    if (d) d->automatic = true;
    if (t) {
        t->AnimateWork(false);
        t->StopAction();
    }
    working = false;
    if (auto_driving) AutoDrive();
}

void Vehicle::AutoDrive() {
    furrow::AutoDrive* script = auto_drive_script.get();
    VehicleController* c = vehicleController.get();
    TowedMachine* t = trailer.get();
    if (auto_driving) {
        if (script) script->Drive(false, nullptr);
        if (c) c->ChangeDriverInput([](DriverInput& in) { in.handsOff = false; });
        if (t) t->SetColliderActive(true);
        auto_driving = false;
        // The machine behind stops with it: it would push the vehicle on.
        for (Rigidbody* b : {body(), t ? t->GetComponent<Rigidbody>() : nullptr}) {
            if (b && !b->isKinematic) b->SetVelocity(glm::vec3(0.0f));
        }
    } else if (working && current_farm) {
        DriveRound(FarmLoop(current_farm.get()));
    } else if (Transform* loop = main ? main->DrivingLoop() : nullptr) {
        DriveRound(loop);  // a test ground's loop: no field needed
    }
}

void Vehicle::DriveRound(Transform* loop) {
    if (VehicleController* c = vehicleController.get()) c->ChangeDriverInput([](DriverInput& in) { in.handsOff = true; });
    if (TowedMachine* t = trailer.get()) t->SetColliderActive(false);
    if (furrow::AutoDrive* script = auto_drive_script.get()) script->Drive(true, loop);
    auto_driving = true;
}

void Vehicle::Detach() {
    if (TowedMachine* t = trailer.get()) t->Detach();
}

// ---------------------------------------------------------------- driving aids

void Vehicle::CruiseControl(bool on) {
    const VehicleController* c = vehicleController.get();
    const Rigidbody* b = body();
    if (!on) {
        CancelCruise();
    } else if (engine_on && c && c->vehicleSpeed > kCruiseMinSpeed) {
        cruiseControl = true;
        cruise_speed = b ? glm::length(b->velocity()) : 0.0f;
    }
}

void Vehicle::EngineBrake(bool on) {
    engine_brake = on;
    if (on) return;
    if (AudioSource* s = sound_enginebrake.get()) s->Stop();
    if (VehicleController* c = vehicleController.get()) c->ChangeDriverInput([](DriverInput& in) { in.brake = 0.0f; });
}

void Vehicle::Handbrake() {
    handbrake = !handbrake;
    VehicleController* c = vehicleController.get();
    if (handbrake) {
        if (AudioSource* s = sound_handbrake_on.get()) s->Play();
        if (c) c->ChangeDriverInput([](DriverInput& in) { in.handbrake = 1.0f; });
        CancelCruise();
    } else {
        if (AudioSource* s = sound_handbrake_off.get()) s->Play();
        if (c) c->ChangeDriverInput([](DriverInput& in) { in.handbrake = 0.0f; });
    }
}

void Vehicle::ReleaseDriverControls() {
    if (VehicleController* c = vehicleController.get()) {
        c->ChangeDriverInput([](DriverInput& in) {
            in.throttle = 0.0f;
            in.brake = 0.0f;
            in.steer = 0.0f;
            in.clutch = 0.0f;
        });
    }
    Horn(false);
    if (engine_brake) EngineBrake(false);
}

void Vehicle::Suspensions(bool lower) { suspensions_dir = lower ? -1 : 1; }

void Vehicle::SuspensionSound() {
    AudioSource* s = sound_suspension.get();
    if (s && !s->isPlaying()) s->Play();
}

void Vehicle::WiperSwitch() {
    wipers_on = !wipers_on;
    if (Animator* a = wipers_anim.get()) {
        a->SetBool("ExitIdle", true);
        a->SetBool("Move_Stop", !wipers_on);
    }
}

// The mirror cameras; their render throttles (every 0.05 s, or 0.25 s on weak devices) join
// once the camera rig provides them.
void Vehicle::SwitchMirrors(bool on) {
    Camera* sides[] = {RearCamL.get(), RearCamR.get()};
    RearCameraDelayer* throttles[] = {rearcamdelayer_l.get(), rearcamdelayer_r.get()};
    Camera* central = RearCamCentral.get();
    const int deviceRange = Level::GetDeviceRange();
    if (Level::GetRenderMirrors() != 1) {
        // Mirrors drawn once and then left as a still picture.
        for (Camera* cam : sides) {
            if (cam) cam->SetEnabled(false);
        }
        for (RearCameraDelayer* t : throttles) {
            if (!t) continue;
            t->render_camera = false;
            t->RenderOnce();
        }
        if (central) central->SetEnabled(false);
        return;
    }
    if (on) {
        for (Camera* cam : sides) {
            if (cam) cam->SetEnabled(true);
        }
        if (central) central->SetEnabled(true);
        for (RearCameraDelayer* t : throttles) {
            if (t) t->DelayRendering(deviceRange > 1 ? kMirrorPeriodFast : kMirrorPeriodSlow);
        }
        if (deviceRange <= 0 && central) central->SetEnabled(false);
        return;
    }
    for (Camera* cam : sides) {
        if (cam) cam->SetEnabled(false);
    }
    if (central) central->SetEnabled(false);
    if (deviceRange <= 1) {
        for (RearCameraDelayer* t : throttles) {
            if (t) t->render_camera = false;
        }
    }
}

void Vehicle::Repair() {
    if (Drivetrain* d = drivetrain()) d->RestoreInitialPowerAndTorque();
}

void Vehicle::StopMe() { StartTask(StopRoutine()); }

Task Vehicle::StopRoutine() {
    if (Rigidbody* b = body()) {
        b->isKinematic = true;
        b->SetVelocity(glm::vec3(0.0f));
        b->drag = 0.0f;
    }
    if (VehicleController* c = vehicleController.get()) c->ChangeDriverInput([](DriverInput& in) { in.throttle = 0.0f; });
    co_await WaitForSeconds(1.0f);
    if (Rigidbody* b = body()) b->isKinematic = false;
}

// ---------------------------------------------------------------- combine

void Vehicle::UnloadCombine(bool unload) {
    if (Animator* a = animator_unload_combine.get()) a->CrossFade(unload ? "unload" : "return", 0.1f);
    if (ParticleSystem* p = unload_particles.get()) unload ? p->Play() : p->Stop();
}

float Vehicle::GetCombineProgress() const {
    if (settings.combine_capacity <= 0.0f) return 1.0f;
    return std::clamp(combine_harvest_progress / settings.combine_capacity, 0.0f, 1.0f);
}

// ---------------------------------------------------------------- engine

void Vehicle::SetPlaySounds(bool on) {
    if (EngineSound* s = soundController.get()) s->playsounds = on;
}

bool Vehicle::StartEngine() {
    if (current_fuel_left <= 0.0f) {
        AudioSource* fail = sound_start_fail.get();
        if (fail && !fail->isPlaying()) fail->Play();
        return false;
    }
    ignited_engine = true;
    engine_on = true;
    if (AudioSource* s = start_engine.get()) s->Play();
    engine_last_update = Time::time;
    VehicleController* c = vehicleController.get();
    // A handbrake the driver set stays set.
    if (c && !handbrake) c->ChangeDriverInput([](DriverInput& in) { in.handbrake = 0.0f; });
    Drivetrain* d = drivetrain();
    if (d && d->rpm() < kStartedRpm && c) c->ChangeDriverInput([](DriverInput& in) { in.startEngine = true; });
    // An engine switched off a moment ago still turns over; it runs again at once, whatever
    // speed it is still turning at.
    if (d && !d->engineRunning()) d->StartEngine();
    return true;
}

void Vehicle::StopEngine() {
    RunDry();
    if (AudioSource* s = stop_engine.get()) s->Play();
    CancelCruise();
    if (VehicleController* c = vehicleController.get()) c->ChangeDriverInput([](DriverInput& in) { in.throttle = 0.0f; });
}

void Vehicle::RunDry() {
    engine_on = false;
    ignited_engine = false;
    SetPlaySounds(false);
    if (VehicleController* c = vehicleController.get()) {
        c->ChangeDriverInput([](DriverInput& in) {
            in.handbrake = 1.0f;
            in.startEngine = false;
        });
    }
    if (Drivetrain* d = drivetrain()) d->StopEngine();
    Headlights(0);
}

}  // namespace furrow
