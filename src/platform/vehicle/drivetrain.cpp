#include "platform/vehicle/drivetrain.h"

#include <algorithm>
#include <cmath>

#include "platform/content/component_registry.h"

namespace furrow {

namespace {
constexpr float kRadPerSecToRpm = 60.0f / (2.0f * 3.14159265f);
}  // namespace

void Drivetrain::Describe(FieldTable<Drivetrain>& t) {
    t.Field("gearRatios", &Drivetrain::gearRatios)
        .Field("finalDriveRatio", &Drivetrain::finalDriveRatio)
        .Field("efficiency", &Drivetrain::efficiency)
        .Field("idleRPM", &Drivetrain::idleRPM)
        .Field("maxRPM", &Drivetrain::maxRPM)
        .Field("maxPower", &Drivetrain::maxPower)
        .Field("maxTorque", &Drivetrain::maxTorque)
        .Field("shiftTime", &Drivetrain::shiftTime)
        .Field("upshiftRPM", &Drivetrain::upshiftRPM)
        .Field("downshiftRPM", &Drivetrain::downshiftRPM)
        .Field("automatic", &Drivetrain::automatic)
        .Field("autoClutch", &Drivetrain::autoClutch)
        .Field("canStall", &Drivetrain::canStall)
        .Field("gear", &Drivetrain::gear)
        .Field("engineOn", &Drivetrain::engineOn);
}

void Drivetrain::Awake() {
    if (!initialCaptured_) {
        initialPower_ = maxPower;
        initialTorque_ = maxTorque;
        initialCaptured_ = true;
    }
    gear = std::clamp(gear, 0, std::max(0, numberOfGears() - 1));
    rpm_ = freeRpm_ = engineOn ? idleRPM : 0.0f;
}

bool Drivetrain::Shift(int newGear) {
    if (newGear < 0 || newGear >= numberOfGears()) return false;
    if (newGear == gear) return true;
    gear = newGear;
    shiftTimer_ = shiftTime;
    return true;
}

void Drivetrain::StartEngine() {
    if (engineOn) return;
    engineOn = true;
    rpm_ = freeRpm_ = idleRPM;
}

void Drivetrain::StopEngine() { engineOn = false; }

void Drivetrain::RestoreInitialPowerAndTorque() {
    maxPower = initialPower_;
    maxTorque = initialTorque_;
}

float Drivetrain::ratio() const {
    if (gear < 0 || gear >= numberOfGears()) return 0.0f;
    return gearRatios[static_cast<size_t>(gear)] * finalDriveRatio;
}

float Drivetrain::EngineTorque(float engineRpm) const {
    if (engineRpm <= 0.0f) return 0.0f;
    const float omega = engineRpm / kRadPerSecToRpm;
    float torque = std::min(maxTorque, maxPower * 1000.0f / omega);
    // Governor: the torque fades out just above the rated speed.
    const float fadeStart = maxRPM * 0.97f, fadeEnd = maxRPM * 1.03f;
    if (engineRpm > fadeStart) torque *= std::clamp((fadeEnd - engineRpm) / (fadeEnd - fadeStart), 0.0f, 1.0f);
    return torque;
}

// How far the clutch grips (0 open .. 1 locked). The automatic clutch slips below idle so the
// engine keeps running while pulling away; a manual one follows the pedal, and without
// stalling allowed it still slips rather than let the engine die.
float Drivetrain::Engagement(float engineFromWheels, float clutchPedal) const {
    if (ratio() == 0.0f || shifting()) return 0.0f;
    const float automaticGrip = std::clamp((engineFromWheels - 0.5f * idleRPM) / (0.5f * idleRPM), 0.0f, 1.0f);
    if (autoClutch) return automaticGrip;
    const float pedalGrip = 1.0f - std::clamp(clutchPedal, 0.0f, 1.0f);
    return canStall ? pedalGrip : std::min(pedalGrip, automaticGrip);
}

float Drivetrain::Step(float dt, float throttle, float clutchPedal, float drivenWheelRpm) {
    throttle_ = engineOn ? std::clamp(throttle, 0.0f, 1.0f) : 0.0f;
    if (shiftTimer_ > 0.0f) shiftTimer_ = std::max(0.0f, shiftTimer_ - dt);
    const float r = ratio();
    const float engineFromWheels = drivenWheelRpm * r;
    engagement_ = Engagement(engineFromWheels, clutchPedal);

    if (!engineOn) {
        rpm_ = freeRpm_ = std::max(0.0f, rpm_ - 3000.0f * dt);
        return 0.0f;
    }
    // Engine speed with the clutch open: toward idle plus what the throttle asks.
    const float freeTarget = idleRPM + throttle_ * (maxRPM - idleRPM);
    freeRpm_ += (freeTarget - freeRpm_) * std::min(1.0f, dt * 4.0f);
    // While slipping, the engine holds a launch speed and passes its torque on.
    const float launchRpm = std::max(idleRPM, std::min(freeRpm_, idleRPM + throttle_ * 0.5f * (maxRPM - idleRPM)));
    rpm_ = engagement_ * std::max(engineFromWheels, 0.0f) + (1.0f - engagement_) * launchRpm;

    if (!autoClutch && canStall && engagement_ > 0.9f && r != 0.0f && engineFromWheels < 0.5f * idleRPM) {
        engineOn = false;  // lugged below what it can turn: stalled
        rpm_ = 0.0f;
        return 0.0f;
    }
    rpm_ = std::max(rpm_, idleRPM * std::max(0.0f, 1.0f - engagement_));
    float torque = EngineTorque(rpm_) * throttle_;
    // Closed throttle on a locked clutch brakes with the engine.
    if (throttle_ < 0.05f && rpm_ > idleRPM) torque -= 0.15f * maxTorque * (rpm_ / maxRPM) * engagement_;
    const float slipTorque = EngineTorque(launchRpm) * throttle_;
    const float flywheel = engagement_ * torque + (1.0f - engagement_) * slipTorque * (r != 0.0f && !shifting() ? 1.0f : 0.0f);
    if (automatic && !shifting()) ShiftAutomatically();
    return flywheel * r * efficiency;
}

void Drivetrain::ShiftAutomatically() {
    if (gear < 2 || engagement_ < 0.9f) return;
    const float up = upshiftRPM > 0.0f ? upshiftRPM : 0.85f * maxRPM;
    const float down = downshiftRPM > 0.0f ? downshiftRPM : std::max(idleRPM * 1.2f, up * 0.5f);
    if (rpm_ > up && gear + 1 < numberOfGears()) {
        Shift(gear + 1);
    } else if (rpm_ < down && gear > 2) {
        Shift(gear - 1);
    }
}

}  // namespace furrow

FURROW_REGISTER_COMPONENT(furrow::Drivetrain)
