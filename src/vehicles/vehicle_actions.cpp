// The driver's operations on a vehicle that join its parts: work mode, auto drive, the
// driving aids, mirrors, repair, the stop routine, letting go of the controls, and the
// engine switch.
#include <glm/glm.hpp>

#include "core/level.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/time.h"
#include "platform/vehicle/drivetrain.h"
#include "vehicles/vehicle.h"
#include "vehicles/vehicle_controller.h"
#include "vehicles/vehicle_host.h"

namespace furrow {

namespace {
constexpr float kStartedRpm = 100.0f;
}  // namespace

// ---------------------------------------------------------------- work and auto drive

void Vehicle::Work(bool w) { work.Work(w, drivetrain(), vehicleController.get(), body()); }

void Vehicle::AutoDrive() {
    // Without a field, a test ground's loop (if the scene has one) is driven instead.
    work.AutoDrive(vehicleController.get(), body(), main ? main->DrivingLoop() : nullptr);
}

// ---------------------------------------------------------------- driving aids

void Vehicle::CruiseControl(bool on) {
    const VehicleController* c = vehicleController.get();
    const Rigidbody* b = body();
    aids.CruiseControl(on, engine_on, c ? c->vehicleSpeed : 0.0f, b ? glm::length(b->velocity()) : 0.0f);
}

void Vehicle::EngineBrake(bool on) { aids.EngineBrake(on, vehicleController.get()); }

void Vehicle::Handbrake() { aids.Handbrake(vehicleController.get()); }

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
    if (aids.engine_brake) EngineBrake(false);
}

void Vehicle::SwitchMirrors(bool on) { mirrors.Switch(on, Level::GetDeviceRange(), Level::GetRenderMirrors() == 1); }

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

// ---------------------------------------------------------------- engine

bool Vehicle::StartEngine() {
    if (!engine.Ignite(Time::time)) return false;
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
    engine.PlayStopSound();
    aids.CancelCruise();
    if (VehicleController* c = vehicleController.get()) c->ChangeDriverInput([](DriverInput& in) { in.throttle = 0.0f; });
}

void Vehicle::RunDry() {
    engine.SwitchOff();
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
