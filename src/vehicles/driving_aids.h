#pragma once
#include "platform/scene/ref.h"

namespace furrow {

class AudioSource;
class Rigidbody;
class VehicleController;
struct DriverInput;

// What helps the driver besides the pedals: cruise control, the engine brake, the handbrake
// lever and the top speed the vehicle is held to. The engine brake and the handbrake act on
// the driver's input through the vehicle's drive adapter.
class DrivingAids {
public:
    // ---- content ----
    Ref<AudioSource> sound_enginebrake, sound_handbrake_on, sound_handbrake_off;

    // ---- state ----
    bool cruiseControl = false;
    float cruise_speed = 0.0f;  // m/s when switched on
    bool engine_brake = false;
    bool handbrake = false;
    float maxSpeed = 0.0f;      // the top speed now (m/s; 0: no limit): halved while working a field

    // Below this speed (in the display unit, as the driver sees it) cruise control does not
    // come on.
    static constexpr float kCruiseMinSpeed = 10.0f;

    // On only with the engine running above the least speed: it keeps the speed it came on at.
    void CruiseControl(bool on, bool engineOn, float displaySpeed, float speed);
    void CancelCruise();
    void EngineBrake(bool on, VehicleController* adapter);
    // Toggles the lever; setting it ends cruise control.
    void Handbrake(VehicleController* adapter);
    // While on, the engine brake brakes lightly above 15 km/h (ending cruise control) and
    // lets go below.
    void ApplyEngineBrake(DriverInput& input, float speedKmh);
    // After every frame: a body faster than the top speed is slowed to it.
    void LimitSpeed(Rigidbody* body) const;
};

}  // namespace furrow
