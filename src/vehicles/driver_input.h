#pragma once

namespace furrow {

// What the driver asks of one vehicle. The frame's input mapping composes it from the keys,
// the on-screen controls, the controller and the tilt for the vehicle the player drives, and
// the vehicle's own operations (the handbrake lever, the engine switch) change their part of
// it; every change goes through VehicleController::SetDriverInput, and the physics steps read
// nothing else.
struct DriverInput {
    static constexpr int kNoGearRequest = -1;

    float throttle = 0.0f;     // 0..1
    float brake = 0.0f;        // 0..1
    float steer = 0.0f;        // -1 full left .. +1 full right; tilt may go beyond
    float clutch = 0.0f;       // 0..1, 1 = pedal down
    float handbrake = 0.0f;    // 0..1
    bool startEngine = false;  // the starter turns (passed on to the physics with realmode)
    // A gear to change to, once, in the physics numbering (0 reverse, 1 neutral, 2 first...).
    // The adapter takes it as its pending request; it never reads back as set.
    int gearRequest = kNoGearRequest;
    // Auto drive has the vehicle: the physics gets no throttle, no brakes and neutral, while
    // the rest is kept for when the driver takes over again.
    bool handsOff = false;
};

}  // namespace furrow
