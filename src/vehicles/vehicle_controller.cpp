#include "vehicles/vehicle_controller.h"

#include <glm/glm.hpp>

#include "core/level.h"
#include "gameplay/main_gameplay.h"
#include "platform/content/component_registry.h"
#include "platform/input/input.h"
#include "platform/scene/time.h"
#include "platform/vehicle/drivetrain.h"
#include "vehicles/vehicle.h"

namespace furrow {

namespace {
constexpr int kModeTilt = 0;
constexpr int kModeButtons = 1;
constexpr int kModeTiltClutch = 3;
constexpr int kGearReverse = 0;
constexpr int kGearFirst = 2;
// Tilt steering fades out linearly with speed and would vanish at this display speed.
constexpr float kTiltFadeSpeed = 400.0f;
}  // namespace

void VehicleController::Describe(FieldTable<VehicleController>& t) {
    DescribeCommon(t);
    t.Field("vehicle", &VehicleController::vehicle)
        .Field("controller_connected", &VehicleController::controller_connected)
        .Field("manual", &VehicleController::manual)
        .Field("realmode", &VehicleController::realmode);
}

void VehicleController::Awake() {
    CarController::Awake();
    if (!vehicle) vehicle = GetComponent<Vehicle>();
    contentThrottleTime_ = throttleTime;
    contentThrottleReleaseTime_ = throttleReleaseTime;
    contentBrakesTime_ = brakesTime;
    contentBrakesReleaseTime_ = brakesReleaseTime;
    RefreshSteeringMode();
    steerSensitivity = Level::GetSensitivity();
    mph = Level::GetSpeed();
}

void VehicleController::RefreshSteeringMode() {
    drivingMode = Level::GetDrivingMode();
    const bool buttons = drivingMode == kModeButtons;
    steerTime = buttons ? 2.0f : 0.0f;
    steerReleaseTime = buttons ? 1.0f : 0.0f;
    const bool sliders = Level::GetSliderPedals() == 1;
    throttleTime = sliders ? 0.0f : contentThrottleTime_;
    throttleReleaseTime = sliders ? 0.0f : contentThrottleReleaseTime_;
    brakesTime = sliders ? 0.0f : contentBrakesTime_;
    brakesReleaseTime = sliders ? 0.0f : contentBrakesReleaseTime_;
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

void VehicleController::ManualUp() {
    const int gear = CurrentGear();
    if (gear + 1 < NumberOfGears()) RequestGear(gear + 1);
}

void VehicleController::ManualDown() {
    const int gear = CurrentGear();
    if (gear >= 1) RequestGear(gear - 1);
}

bool VehicleController::CruiseControlOn() const {
    const Vehicle* v = vehicle.get();
    return v && v->cruiseControl;
}

float VehicleController::SteerInput() {
    if (keyboard_steering) return steer;
    if (controller_connected) {
        steer = glm::mix(steer, Input::GetAxis("Horizontal"), Time::deltaTime * 5.0f);
    } else if (drivingMode == kModeTilt || drivingMode == kModeTiltClutch) {
        // vehicleSpeed is still the previous query's value here.
        steer = (1.0f - vehicleSpeed / kTiltFadeSpeed) * Input::GetAxis("tilt") * steerSensitivity;
    }
    return steer;
}

int VehicleController::TargetGear() {
    if (!changed_gear) {
        changed_gear = true;
        return gear_to_change;
    }
    return realmode ? gear_to_change : CurrentGear();
}

void VehicleController::ReadInput(VehicleInput& input) {
    if (autoDriven) {
        input = VehicleInput{};
        input.targetGear = 1;
        const Drivetrain* d = drivetrain.get();
        vehicleSpeed_Km = d ? d->speed() * 3.6f : 0.0f;
        vehicleSpeed = mph == 1 ? vehicleSpeed_Km * kMilesPerKm : vehicleSpeed_Km;
        return;
    }
    input.clutch = Level::GetDrivingMode() == kModeTiltClutch ? clutch : 0.0f;
    input.startEngine = realmode && start_engine;
    input.steer = SteerInput();
    input.throttle = gas;
    input.brake = brakeValue;
    input.handbrake = handbrakeValue;
    input.targetGear = TargetGear();

    if (!MainGameplay::paused) {
        const Drivetrain* d = drivetrain.get();
        vehicleSpeed_Km = d ? d->speed() * 3.6f : 0.0f;
    }
    // Pulling away from a standstill in neutral or a high gear engages first gear; a standing
    // reverse request keeps reverse.
    const bool pullingAway = vehicleSpeed_Km < kPullAwaySpeed && gas > 0.1f;
    if (!manual && pullingAway && input.targetGear != kGearFirst && gear_to_change != kGearReverse &&
        !CruiseControlOn()) {
        input.targetGear = kGearFirst;
    }
    vehicleSpeed = mph == 1 ? vehicleSpeed_Km * kMilesPerKm : vehicleSpeed_Km;
}

FURROW_REGISTER_COMPONENT(VehicleController)

}  // namespace furrow
