#pragma once

namespace furrow {

// What a driver asks of a vehicle in one physics step. Pedals 0..1, steer -1 (left) .. +1
// (right), clutch 1 = pedal pressed (disengaged). Gears: 0 reverse, 1 neutral, 2 first...
struct VehicleInput {
    float throttle = 0.0f;
    float brake = 0.0f;
    float steer = 0.0f;
    float handbrake = 0.0f;
    float clutch = 0.0f;
    bool startEngine = false;
    int targetGear = 1;
};

}  // namespace furrow
