/*
 * Keeps the driver's latest input and turns it into one physics step's input, measuring the speed
 * on the way. A gear request travels apart from the rest: SetDriverInput takes it out of the
 * stored input and parks it, and TargetGear hands it out at the next ReadInput with hands on.
 * Awake prepares the smoothing, sensitivity and speed unit that the later calls rely on.
 */
#include "vehicles/vehicle_controller.h"

#include "core/level.h"
#include "platform/content/component_registry.h"
#include "platform/vehicle/drivetrain.h"
#include "vehicles/vehicle.h"

namespace furrow {

namespace {
constexpr int kModeButtons = 1;
constexpr int kGearReverse = 0;
constexpr int kGearFirst = 2;
// Tilt steering fades out linearly with speed and would vanish at this display speed.
constexpr float kTiltFadeSpeed = 400.0f;
}  // namespace

void VehicleController::Describe(FieldTable<VehicleController>& t) {
    using S = VehicleControllerSettings;
    // Content fills the smoothing times in settings, not the live ones, which RefreshSteeringMode
    // overwrites.
    DescribeSmoothing(t, &VehicleController::settings);
    t.Field("vehicle", &VehicleController::vehicle)
        .Field("controller_connected", &VehicleController::settings, &S::controller_connected)
        .Field("manual", &VehicleController::settings, &S::manual)
        .Field("realmode", &VehicleController::settings, &S::realmode);
}

void VehicleController::Awake() {
    CarController::Awake();
    // A vehicle assigned by content wins over one found on the same object.
    if (!vehicle) vehicle = GetComponent<Vehicle>();
    RefreshSteeringMode();
    steerSensitivity = Level::GetSensitivity();
    mph = Level::GetSpeed();
}

void VehicleController::RefreshSteeringMode() {
    drivingMode = Level::GetDrivingMode();
    const bool buttons = drivingMode == kModeButtons;
    // Steering times depend on the mode alone; content's throttle and brake times stay in
    // settings, so leaving slider pedals brings them back on the next refresh.
    smoothing.steerTime = buttons ? 2.0f : 0.0f;
    smoothing.steerReleaseTime = buttons ? 1.0f : 0.0f;
    const bool sliders = Level::GetSliderPedals() == 1;
    smoothing.throttleTime = sliders ? 0.0f : settings.throttleTime;
    smoothing.throttleReleaseTime = sliders ? 0.0f : settings.throttleReleaseTime;
    smoothing.brakesTime = sliders ? 0.0f : settings.brakesTime;
    smoothing.brakesReleaseTime = sliders ? 0.0f : settings.brakesReleaseTime;
}

int VehicleController::CurrentGear() const {
    const Drivetrain* d = drivetrain.get();
    return d ? d->gear : 1;
}

int VehicleController::NumberOfGears() const {
    const Drivetrain* d = drivetrain.get();
    return d ? d->numberOfGears() : 0;
}

void VehicleController::RequestGear(int gear) {
    gear_to_change = gear;
    changed_gear = false;
}

void VehicleController::AskForGear(int gear) {
    ChangeDriverInput([gear](DriverInput& in) { in.gearRequest = gear; });
}

void VehicleController::ManualUp() {
    const int gear = CurrentGear();
    // With 6 gears the highest index is 5: gear 4 may ask for 5, but 5 may not ask for 6. Without
    // a drivetrain the count is 0, so nothing is asked.
    if (gear + 1 < NumberOfGears()) AskForGear(gear + 1);
}

void VehicleController::ManualDown() {
    const int gear = CurrentGear();
    if (gear >= 1) AskForGear(gear - 1);
}

bool VehicleController::CruiseControlOn() const {
    const Vehicle* v = vehicle.get();
    return v && v->aids.cruiseControl;
}

void VehicleController::SetDriverInput(const DriverInput& input) {
    input_ = input;
    if (input.gearRequest != DriverInput::kNoGearRequest) RequestGear(input.gearRequest);
    // Clearing the stored request keeps the next ChangeDriverInput, which starts from a copy of
    // input_, from repeating an old gear change.
    input_.gearRequest = DriverInput::kNoGearRequest;
}

float VehicleController::TiltSteering(float tilt) const {
    // vehicleSpeed is the last physics step's.
    return (1.0f - vehicleSpeed / kTiltFadeSpeed) * tilt * steerSensitivity;
}

// Querying has a side effect: a pending request is handed out once and marked as taken. Afterwards
// realmode holds it, while otherwise the engaged gear is returned. After a request for 3 with the
// drivetrain now in 4, realmode gives 3 and the other case 4.
int VehicleController::TargetGear() {
    if (!changed_gear) {
        changed_gear = true;
        return gear_to_change;
    }
    return settings.realmode ? gear_to_change : CurrentGear();
}

void VehicleController::MeasureSpeed() {
    const Drivetrain* d = drivetrain.get();
    vehicleSpeed_Km = d ? d->speed() * 3.6f : 0.0f;
}

void VehicleController::ReadInput(VehicleInput& input) {
    // Hands off means neutral and no controls. TargetGear is not called, so a pending gear request
    // survives until the driver is back.
    if (input_.handsOff) {
        input = VehicleInput{};
        input.targetGear = 1;
        MeasureSpeed();
        vehicleSpeed = mph == 1 ? vehicleSpeed_Km * kMilesPerKm : vehicleSpeed_Km;
        return;
    }
    input.clutch = input_.clutch;
    input.startEngine = settings.realmode && input_.startEngine;
    input.steer = input_.steer;
    input.throttle = input_.throttle;
    input.brake = input_.brake;
    input.handbrake = input_.handbrake;
    input.targetGear = TargetGear();
    MeasureSpeed();
    // Pulling away from a standstill in neutral or a high gear engages first gear; a standing
    // reverse request keeps reverse.
    const bool pullingAway = vehicleSpeed_Km < kPullAwaySpeed && input_.throttle > 0.1f;
    // Tests gear_to_change because the target falls back to the engaged gear after one query
    // outside realmode. A reverse request thus still blocks first gear while the drivetrain has
    // yet to reach reverse.
    if (!settings.manual && pullingAway && input.targetGear != kGearFirst && gear_to_change != kGearReverse &&
        !CruiseControlOn()) {
        input.targetGear = kGearFirst;
    }
    vehicleSpeed = mph == 1 ? vehicleSpeed_Km * kMilesPerKm : vehicleSpeed_Km;
}

FURROW_REGISTER_COMPONENT(VehicleController)

}  // namespace furrow
