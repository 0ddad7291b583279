#pragma once
#include "platform/content/field_table.h"
#include "platform/scene/ref.h"
#include "platform/vehicle/car_controller.h"

namespace furrow {

class Vehicle;

// The one place where the player's driving reaches the vehicle physics. Everything that
// drives a vehicle writes these fields (gas, brakeValue, steer...) or asks for a gear here,
// and everything that wants the speed reads vehicleSpeed / vehicleSpeed_Km.
// Gears are the physics numbering: 0 reverse, 1 neutral, 2 first, 3 second...
class VehicleController : public CarController {
public:
    Ref<Vehicle> vehicle;
    bool controller_connected = false;  // steer from a game controller's "Horizontal" axis
    float vehicleSpeed = 0.0f;          // display unit: km/h, or mph when mph is 1
    float vehicleSpeed_Km = 0.0f;
    float gas = 0.0f;
    float brakeValue = 0.0f;
    float handbrakeValue = 0.0f;
    float steer = 0.0f;                 // -1 full left .. +1 full right (tilt may go beyond)
    float clutch = 0.0f;
    bool changed_gear = true;           // false while a gear request waits for the next query
    int gear_to_change = 1;
    float steerSensitivity = 1.0f;
    int drivingMode = 1;                // 0 tilt, 1 buttons, 2 wheel, 3 tilt with clutch
    int mph = 0;
    bool manual = false;                // no automatic first gear when pulling away
    bool realmode = false;              // hold the requested gear, pass the engine start on
    bool start_engine = false;
    // Auto drive moves the vehicle itself: the player's input is held back and the wheels
    // roll freely (no throttle, no brakes, neutral).
    bool autoDriven = false;
    // The keyboard is steering: `steer` is used as written whatever the driving mode.
    bool keyboard_steering = false;

    // Below this speed a driver pulling away gets first gear (km/h).
    static constexpr float kPullAwaySpeed = 5.0f;
    static constexpr float kMilesPerKm = 0.62f;

    static void Describe(FieldTable<VehicleController>& t);

    void RefreshSteeringMode();
    void GearForward() { RequestGear(2); }
    void GearReverse() { RequestGear(0); }
    void ManualUp();
    void ManualDown();
    int CurrentGear() const;
    int NumberOfGears() const;

    void Awake() override;

protected:
    void ReadInput(VehicleInput& input) override;

private:
    void RequestGear(int gear);
    float SteerInput();
    int TargetGear();
    bool CruiseControlOn() const;
    // The smoothing times as the vehicle's content gave them.
    float contentThrottleTime_ = 0.1f, contentThrottleReleaseTime_ = 0.1f;
    float contentBrakesTime_ = 0.1f, contentBrakesReleaseTime_ = 0.1f;
};

}  // namespace furrow
