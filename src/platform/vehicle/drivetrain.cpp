/*
 * Works out the torque the engine sends to the driven wheels and the engine speed that goes with
 * it. Step takes the wheel speed back through the gear ratio, finds how far the clutch grips, and
 * blends wheel-bound and free-running engine speed by that grip. Torque follows from the blended
 * speed, and the automatic gearbox may then shift for the next step. Awake copies settings into
 * live values, which can change later without altering the settings.
 */
#include "platform/vehicle/drivetrain.h"

#include <algorithm>
#include <cmath>

#include "platform/content/component_registry.h"

namespace furrow {

namespace {
constexpr float kRadPerSecToRpm = 60.0f / (2.0f * 3.14159265f);
}  // namespace

void Drivetrain::Describe(FieldTable<Drivetrain>& t) {
    using S = DrivetrainSettings;
    t.Field("gearRatios", &Drivetrain::settings, &S::gearRatios)
        .Field("finalDriveRatio", &Drivetrain::settings, &S::finalDriveRatio)
        .Field("efficiency", &Drivetrain::settings, &S::efficiency)
        .Field("idleRPM", &Drivetrain::settings, &S::idleRPM)
        .Field("maxRPM", &Drivetrain::settings, &S::maxRPM)
        .Field("maxPower", &Drivetrain::settings, &S::maxPower)
        .Field("maxTorque", &Drivetrain::settings, &S::maxTorque)
        .Field("shiftTime", &Drivetrain::settings, &S::shiftTime)
        .Field("upshiftRPM", &Drivetrain::settings, &S::upshiftRPM)
        .Field("downshiftRPM", &Drivetrain::settings, &S::downshiftRPM)
        .Field("automatic", &Drivetrain::settings, &S::automatic)
        .Field("autoClutch", &Drivetrain::settings, &S::autoClutch)
        .Field("canStall", &Drivetrain::settings, &S::canStall)
        .Field("gear", &Drivetrain::settings, &S::gear)
        .Field("engineOn", &Drivetrain::settings, &S::engineOn);
}

void Drivetrain::Awake() {
    automatic = settings.automatic;
    autoClutch = settings.autoClutch;
    canStall = settings.canStall;
    engineOn = settings.engineOn;
    maxPower = settings.maxPower;
    maxTorque = settings.maxTorque;
    // The inner max keeps the upper bound at 0 when there are no gears, since clamp needs low <=
    // high.
    gear = std::clamp(settings.gear, 0, std::max(0, numberOfGears() - 1));
    rpm_ = freeRpm_ = engineOn ? settings.idleRPM : 0.0f;
}

bool Drivetrain::Shift(int newGear) {
    if (newGear < 0 || newGear >= numberOfGears()) return false;
    // Asking for the current gear succeeds without restarting the shift timer.
    if (newGear == gear) return true;
    gear = newGear;
    shiftTimer_ = settings.shiftTime;
    return true;
}

void Drivetrain::StartEngine() {
    if (engineOn) return;
    engineOn = true;
    rpm_ = freeRpm_ = settings.idleRPM;
}

void Drivetrain::StopEngine() { engineOn = false; }

void Drivetrain::RestoreInitialPowerAndTorque() {
    maxPower = settings.maxPower;
    maxTorque = settings.maxTorque;
}

float Drivetrain::ratio() const {
    // A gear outside the table gives ratio 0, which Engagement treats as an open clutch.
    if (gear < 0 || gear >= numberOfGears()) return 0.0f;
    return settings.gearRatios[static_cast<size_t>(gear)] * settings.finalDriveRatio;
}

float Drivetrain::EngineTorque(float engineRpm) const {
    if (engineRpm <= 0.0f) return 0.0f;
    const float omega = engineRpm / kRadPerSecToRpm;
    // Torque is power over angular speed. With maxPower 50 at 2000 rpm, omega is about 209 and the
    // power limit about 239; the lower of that and maxTorque applies.
    float torque = std::min(maxTorque, maxPower * 1000.0f / omega);
    // Governor: the torque fades out just above the rated speed.
    const float fadeStart = settings.maxRPM * 0.97f, fadeEnd = settings.maxRPM * 1.03f;
    // With maxRPM 2000 the fade runs from full torque at 1940 rpm, through half at 2000, to none
    // at 2060.
    if (engineRpm > fadeStart) torque *= std::clamp((fadeEnd - engineRpm) / (fadeEnd - fadeStart), 0.0f, 1.0f);
    return torque;
}

// How far the clutch grips (0 open .. 1 locked). The automatic clutch slips below idle so the
// engine keeps running while pulling away; a manual one follows the pedal, and without
// stalling allowed it still slips rather than let the engine die.
float Drivetrain::Engagement(float engineFromWheels, float clutchPedal) const {
    if (ratio() == 0.0f || shifting()) return 0.0f;
    const float idle = settings.idleRPM;
    // With idle 800 the grip is 0 up to 400 rpm, 0.5 at 600 and 1 from 800. Wheels that would turn
    // the engine backwards give 0.
    const float automaticGrip = std::clamp((engineFromWheels - 0.5f * idle) / (0.5f * idle), 0.0f, 1.0f);
    if (autoClutch) return automaticGrip;
    const float pedalGrip = 1.0f - std::clamp(clutchPedal, 0.0f, 1.0f);
    return canStall ? pedalGrip : std::min(pedalGrip, automaticGrip);
}

float Drivetrain::Step(float dt, float throttle, float clutchPedal, float drivenWheelRpm) {
    throttle_ = engineOn ? std::clamp(throttle, 0.0f, 1.0f) : 0.0f;
    if (shiftTimer_ > 0.0f) shiftTimer_ = std::max(0.0f, shiftTimer_ - dt);
    const float r = ratio();
    // A negative ratio makes backward wheel rotation a positive engine speed, and the same sign
    // turns the torque round at the end.
    const float engineFromWheels = drivenWheelRpm * r;
    engagement_ = Engagement(engineFromWheels, clutchPedal);

    if (!engineOn) {
        // Without ignition the engine runs down by 3000 rpm per second, so 900 rpm is gone in 0.3
        // s.
        rpm_ = freeRpm_ = std::max(0.0f, rpm_ - 3000.0f * dt);
        return 0.0f;
    }
    // Engine speed with the clutch open: toward idle plus what the throttle asks.
    const float freeTarget = settings.idleRPM + throttle_ * (settings.maxRPM - settings.idleRPM);
    // The factor is capped at 1 so that a long dt cannot overshoot the target. A dt of 0.02 closes
    // 8% of the gap.
    freeRpm_ += (freeTarget - freeRpm_) * std::min(1.0f, dt * 4.0f);
    // While slipping, the engine holds a launch speed and passes its torque on.
    const float launchRpm = std::max(settings.idleRPM,
                                     std::min(freeRpm_, settings.idleRPM + throttle_ * 0.5f * (settings.maxRPM - settings.idleRPM)));
    // With grip 0.5, wheels asking for 600 rpm and a launch speed of 1500, rpm_ becomes 300 + 750
    // = 1050.
    rpm_ = engagement_ * std::max(engineFromWheels, 0.0f) + (1.0f - engagement_) * launchRpm;

    if (!autoClutch && canStall && engagement_ > 0.9f && r != 0.0f && engineFromWheels < 0.5f * settings.idleRPM) {
        engineOn = false;  // lugged below what it can turn: stalled
        rpm_ = 0.0f;
        return 0.0f;
    }
    // The idle floor fades as the clutch grips; at full grip the engine follows the wheels even
    // below idle.
    rpm_ = std::max(rpm_, settings.idleRPM * std::max(0.0f, 1.0f - engagement_));
    float torque = EngineTorque(rpm_) * throttle_;
    // Closed throttle on a locked clutch brakes with the engine.
    if (throttle_ < 0.05f && rpm_ > settings.idleRPM) torque -= 0.15f * maxTorque * (rpm_ / settings.maxRPM) * engagement_;
    const float slipTorque = EngineTorque(launchRpm) * throttle_;
    // During a shift the grip is 0 but r is not, so the last factor is what keeps slip torque off
    // the wheels.
    const float flywheel = engagement_ * torque + (1.0f - engagement_) * slipTorque * (r != 0.0f && !shifting() ? 1.0f : 0.0f);
    // Comes after r was read, so this step's torque still uses the old gear's ratio.
    if (automatic && !shifting()) ShiftAutomatically();
    return flywheel * r * settings.efficiency;
}

void Drivetrain::ShiftAutomatically() {
    // Gears 0 and 1 are left to the driver: the automatic neither shifts out of them nor, with the
    // gear > 2 test below, down into them.
    if (gear < 2 || engagement_ < 0.9f) return;
    const float up = settings.upshiftRPM > 0.0f ? settings.upshiftRPM : 0.85f * settings.maxRPM;
    // With no shift speeds set, maxRPM 2200 and idle 800 give up = 1870 and down = max(960, 935) =
    // 960.
    const float down = settings.downshiftRPM > 0.0f ? settings.downshiftRPM : std::max(settings.idleRPM * 1.2f, up * 0.5f);
    if (rpm_ > up && gear + 1 < numberOfGears()) {
        Shift(gear + 1);
    } else if (rpm_ < down && gear > 2) {
        Shift(gear - 1);
    }
}

}  // namespace furrow

FURROW_REGISTER_COMPONENT(furrow::Drivetrain)
