#pragma once
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace furrow {

class AutoDrive;
class Drivetrain;
class FieldArea;
class Rigidbody;
class TowedMachine;
class Transform;
class VehicleController;

// A vehicle's work: the machine hitched behind it, the field it is on, work mode (the tool
// down and working, the gearbox in the driver's hands) and auto drive over the field, which
// only work mode can start.
class WorkMode {
public:
    // ---- content ----
    Ref<GameObject> vehicle_attach;           // hitch point
    Ref<furrow::AutoDrive> auto_drive_script;

    // ---- state ----
    Ref<TowedMachine> trailer;                // the hitched tool or trailer
    Ref<FieldArea> current_farm;                   // the field last entered (the tools clear it)
    bool working = false;
    bool auto_driving = false;

    // On only with a tool behind on a field the player owns; off always, ending auto drive.
    void Work(bool on, Drivetrain* drivetrain, VehicleController* adapter, Rigidbody* body);
    // Ends auto drive (the vehicle stops where it is), or starts it from work mode over the
    // field; off a field, round `testLoop` when one is given (a test ground's loop).
    void AutoDrive(VehicleController* adapter, Rigidbody* body, Transform* testLoop = nullptr);
    void Detach();
    // After every frame: the tool works while the vehicle works a field with it; true then
    // (the vehicle goes at half its top speed).
    bool WorkTheField();

private:
    void DriveRound(VehicleController* adapter, Transform* loop);
};

}  // namespace furrow
