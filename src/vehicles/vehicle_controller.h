#pragma once
#include "platform/content/field_table.h"
#include "platform/scene/ref.h"
#include "platform/vehicle/car_controller.h"
#include "vehicles/driver_input.h"

namespace furrow {

class Vehicle;

// What content sets on a drive adapter: the smoothing of its controls (the driving mode and
// the slider pedals change what is used), whether a game controller steers it, and how its
// gearbox takes requests.
struct VehicleControllerSettings : InputSmoothing {
    bool controller_connected = false;  // steer from a game controller's "Horizontal" axis
    bool manual = false;                // no automatic first gear when pulling away
    bool realmode = false;              // hold the requested gear, pass the engine start on
};

// The one place where the player's driving reaches the vehicle physics. What the driver
// asks arrives as one DriverInput through SetDriverInput; once per physics step the adapter
// turns it into the physics package's input (gear requests, the first-gear rule, the starter)
// and measures the speed, which everything else reads from vehicleSpeed / vehicleSpeed_Km.
// Gears are the physics numbering: 0 reverse, 1 neutral, 2 first, 3 second...
class VehicleController : public CarController {
public:
    Ref<Vehicle> vehicle;
    VehicleControllerSettings settings;

    // ---- running state ----
    float vehicleSpeed = 0.0f;          // display unit: km/h, or mph when mph is 1
    float vehicleSpeed_Km = 0.0f;
    bool changed_gear = true;           // false while a gear request waits for the next query
    int gear_to_change = 1;
    float steerSensitivity = 1.0f;
    int drivingMode = 1;                // 0 tilt, 1 buttons, 2 wheel, 3 tilt with clutch
    int mph = 0;

    // Below this speed a driver pulling away gets first gear (km/h).
    static constexpr float kPullAwaySpeed = 5.0f;
    static constexpr float kMilesPerKm = 0.62f;

    static void Describe(FieldTable<VehicleController>& t);

    // ---- what the driver asks ----
    const DriverInput& driverInput() const { return input_; }
    void SetDriverInput(const DriverInput& input);
    // Changes part of what the driver asks and sets the whole again.
    template <class F> void ChangeDriverInput(F&& change) {
        DriverInput input = input_;
        change(input);
        SetDriverInput(input);
    }
    // Steering from the device's sideways tilt (in units of gravity): weaker the faster the
    // vehicle goes, vanishing at 400 in the display unit.
    float TiltSteering(float tilt) const;

    // ---- settings and gear requests ----
    void RefreshSteeringMode();
    // Gear requests are driver input too: each sets its DriverInput::gearRequest.
    void GearForward() { AskForGear(2); }
    void GearReverse() { AskForGear(0); }
    void ManualUp();
    void ManualDown();
    int CurrentGear() const;
    int NumberOfGears() const;

    void Awake() override;

protected:
    void ReadInput(VehicleInput& input) override;

private:
    void AskForGear(int gear);
    void RequestGear(int gear);
    int TargetGear();
    bool CruiseControlOn() const;
    void MeasureSpeed();
    DriverInput input_;
};

}  // namespace furrow
