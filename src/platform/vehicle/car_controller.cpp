/*
 * Turns the driver's wishes into the values the vehicle drives with. Sample starts from a fresh
 * request, fills it from ReadInput or with held brakes when there is no player input, clamps it
 * and updates current_. Steering, throttle and brake ease toward the request, while handbrake,
 * clutch, starter and gear take it over at once.
 */
#include "platform/vehicle/car_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/content/component_registry.h"
#include "platform/scene/game_object.h"

namespace furrow {

namespace {
float Toward(float value, float target, float maxStep) {
    if (std::abs(target - value) <= maxStep) return target;
    return value + (target > value ? maxStep : -maxStep);
}

// Moves a value toward its target: pressing (away from 0) takes `pressTime` for the whole
// range, releasing (toward 0) takes `releaseTime`. A sign change releases first.
float Smooth(float value, float target, float pressTime, float releaseTime, float dt) {
    const bool pressing = value * target >= 0.0f && std::abs(target) > std::abs(value);
    const float time = pressing ? pressTime : releaseTime;
    if (time <= 0.0f) return target;
    // With dt 0.02 and time 0.1 the step is 0.2, so going from 0 to 1 takes about five steps.
    const float step = dt / time;
    if (!pressing && value * target < 0.0f) {
        // Stops at 0 for this step: steering at 0.1 with target -1 and step 0.2 lands on 0, and
        // the next call moves on at the press rate.
        const float released = Toward(value, 0.0f, step);
        return released == 0.0f ? 0.0f : released;
    }
    return Toward(value, target, step);
}
}  // namespace

void CarController::Describe(FieldTable<CarController>& t) { DescribeSmoothing(t, &CarController::smoothing); }

void CarController::Awake() {
    if (!drivetrain) drivetrain = GetComponent<Drivetrain>();
}

int CarController::CurrentGear() const {
    const Drivetrain* d = drivetrain.get();
    return d ? d->gear : 1;
}

void CarController::ReadInput(VehicleInput& input) { input.targetGear = CurrentGear(); }

const VehicleInput& CarController::Sample(float dt, bool playerInput) {
    VehicleInput wanted;
    // Set beforehand, so a ReadInput that leaves the gear alone keeps the current one.
    wanted.targetGear = CurrentGear();
    if (playerInput) {
        ReadInput(wanted);
    } else {
        wanted.brake = 1.0f;
        wanted.handbrake = 1.0f;
    }
    // Clamped after ReadInput, because an override may write values outside the ranges.
    wanted.throttle = std::clamp(wanted.throttle, 0.0f, 1.0f);
    wanted.brake = std::clamp(wanted.brake, 0.0f, 1.0f);
    wanted.handbrake = std::clamp(wanted.handbrake, 0.0f, 1.0f);
    wanted.clutch = std::clamp(wanted.clutch, 0.0f, 1.0f);
    wanted.steer = std::clamp(wanted.steer, -1.0f, 1.0f);

    const InputSmoothing& s = smoothing;
    current_.steer = Smooth(current_.steer, wanted.steer, s.steerTime, s.steerReleaseTime, dt);
    current_.throttle = Smooth(current_.throttle, wanted.throttle, s.throttleTime, s.throttleReleaseTime, dt);
    current_.brake = Smooth(current_.brake, wanted.brake, s.brakesTime, s.brakesReleaseTime, dt);
    current_.handbrake = wanted.handbrake;
    current_.clutch = wanted.clutch;
    current_.startEngine = wanted.startEngine;
    current_.targetGear = wanted.targetGear;
    return current_;
}

}  // namespace furrow

FURROW_REGISTER_COMPONENT(furrow::CarController)
