#pragma once
#include <vector>

#include "platform/content/field_table.h"
#include "platform/scene/component.h"

namespace furrow {

// What content sets on a drivetrain: the gearbox, the engine's curve, and how it starts
// out (shifting and clutching by itself, allowed to stall, in which gear, running or not).
struct DrivetrainSettings {
    std::vector<float> gearRatios{-4.0f, 0.0f, 4.5f, 2.8f, 1.9f, 1.35f, 1.0f, 0.78f};
    float finalDriveRatio = 4.2f;
    float efficiency = 0.9f;
    float idleRPM = 800.0f;
    float maxRPM = 3000.0f;
    float maxPower = 110.0f;   // kW
    float maxTorque = 500.0f;  // N·m at the flywheel
    float shiftTime = 0.25f;   // s without drive while the gear changes
    float upshiftRPM = 0.0f;   // 0: 85 % of maxRPM
    float downshiftRPM = 0.0f; // 0: worked out from the upshift point
    bool automatic = true;
    bool autoClutch = true;
    bool canStall = false;
    int gear = 1;
    bool engineOn = true;
};

// Engine, clutch and gearbox of one vehicle. Gear 0 is reverse, 1 neutral, 2 the first
// forward gear. The vehicle calls Step once per physics step with the pedals and the mean
// speed of the driven wheels and gets back the torque for the driven axles.
class Drivetrain : public Component {
public:
    static void Describe(FieldTable<Drivetrain>& t);

    DrivetrainSettings settings;

    // ---- running state, set from the settings when created ----
    bool automatic = true;     // the gearbox shifts by itself
    bool autoClutch = true;
    bool canStall = false;
    int gear = 1;
    bool engineOn = true;      // engine running
    float maxPower = 110.0f;   // kW; damage lowers it, a repair gives the settings' back
    float maxTorque = 500.0f;

    float rpm() const { return rpm_; }
    bool engineRunning() const { return engineOn; }
    bool shifting() const { return shiftTimer_ > 0.0f; }
    int numberOfGears() const { return static_cast<int>(settings.gearRatios.size()); }
    float clutchEngagement() const { return engagement_; }
    // Forward speed of the vehicle in m/s: never negative; signedSpeed is negative backing up.
    float speed() const { return signedSpeed_ < 0.0f ? -signedSpeed_ : signedSpeed_; }
    float signedSpeed() const { return signedSpeed_; }
    float throttle() const { return throttle_; }

    // Starts a change to the given gear; refused (false) outside the gearbox.
    bool Shift(int newGear);
    void StartEngine();
    void StopEngine();
    // Power and torque as the content gave them (after damage lowered them).
    void RestoreInitialPowerAndTorque();
    float initialMaxPower() const { return settings.maxPower; }
    float initialMaxTorque() const { return settings.maxTorque; }
    // Flywheel torque the engine makes at an engine speed with full throttle.
    float EngineTorque(float engineRpm) const;

    // ---- for the vehicle ----
    // Returns the torque for all driven wheels together (N·m, negative drives backwards).
    float Step(float dt, float throttle, float clutchPedal, float drivenWheelRpm);
    void SetSpeed(float signedMetresPerSecond) { signedSpeed_ = signedMetresPerSecond; }

protected:
    void Awake() override;

private:
    float Engagement(float engineFromWheels, float clutchPedal) const;
    void ShiftAutomatically();
    float ratio() const;

    float rpm_ = 0.0f;
    float freeRpm_ = 0.0f;
    float engagement_ = 0.0f;
    float shiftTimer_ = 0.0f;
    float signedSpeed_ = 0.0f;
    float throttle_ = 0.0f;
};

}  // namespace furrow
