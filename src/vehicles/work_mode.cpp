/*
 * Switches work mode and auto drive for a vehicle, keeping gearbox, tool, driver input and
 * colliders in step with the two flags `working` and `auto_driving`. Work mode comes first: auto
 * drive over a field starts only while `working` is set, and leaving work mode ends it.
 */
#include "vehicles/work_mode.h"

#include <glm/glm.hpp>

#include "platform/physics/rigidbody.h"
#include "platform/vehicle/drivetrain.h"
#include "vehicles/auto_drive.h"
#include "vehicles/driver_input.h"
#include "vehicles/field_area.h"
#include "vehicles/towed_machine.h"
#include "vehicles/vehicle_controller.h"

namespace furrow {

namespace {
// Whether the player owns the field, and the loop auto drive follows over it.
bool OwnsFarm(const FieldArea* field) { return field && field->OwnedByPlayer(); }
Transform* FarmLoop(const FieldArea* field) { return field ? field->AutoDriveLoop() : nullptr; }
}  // namespace

// A refused switch-on returns before anything changes, so gearbox and flag stay as they were.
// Switching off has no conditions and also runs when the trailer is already gone.
void WorkMode::Work(bool on, Drivetrain* drivetrain, VehicleController* adapter, Rigidbody* body) {
    TowedMachine* t = trailer.get();
    if (on) {
        if (!t || !current_farm || !OwnsFarm(current_farm.get())) return;
        if (drivetrain) drivetrain->automatic = false;
        working = true;
        t->AnimateWork(true);
        return;
    }
    if (drivetrain) drivetrain->automatic = true;
    if (t) {
        t->AnimateWork(false);
        t->StopAction();
    }
    working = false;
    // AutoDrive is a toggle: with `auto_driving` set, this call takes its ending branch.
    if (auto_driving) AutoDrive(adapter, body);
}

void WorkMode::AutoDrive(VehicleController* adapter, Rigidbody* body, Transform* testLoop) {
    furrow::AutoDrive* script = auto_drive_script.get();
    TowedMachine* t = trailer.get();
    if (auto_driving) {
        if (script) script->Drive(false, nullptr);
        if (adapter) adapter->ChangeDriverInput([](DriverInput& in) { in.handsOff = false; });
        if (t) t->SetColliderActive(true);
        // Either entry may be null, and kinematic bodies are skipped.
        auto_driving = false;
        // The machine behind stops with it: it would push the vehicle on.
        for (Rigidbody* b : {body, t ? t->GetComponent<Rigidbody>() : nullptr}) {
            if (b && !b->isKinematic) b->SetVelocity(glm::vec3(0.0f));
        }
    } else if (working && current_farm) {
        DriveRound(adapter, FarmLoop(current_farm.get()));
    } else if (testLoop) {
        DriveRound(adapter, testLoop);
    }
}

void WorkMode::DriveRound(VehicleController* adapter, Transform* loop) {
    if (adapter) adapter->ChangeDriverInput([](DriverInput& in) { in.handsOff = true; });
    // The tool's collider stays off for the whole drive; the ending branch of AutoDrive turns it
    // back on.
    if (TowedMachine* t = trailer.get()) t->SetColliderActive(false);
    if (furrow::AutoDrive* script = auto_drive_script.get()) script->Drive(true, loop);
    auto_driving = true;
}

void WorkMode::Detach() {
    if (TowedMachine* t = trailer.get()) t->Detach();
}

// `working` can outlast the field: once `current_farm` is cleared this returns false without
// leaving work mode.
bool WorkMode::WorkTheField() {
    TowedMachine* t = trailer.get();
    if (!working || !t || !current_farm) return false;
    t->StartAction();
    return true;
}

}  // namespace furrow
