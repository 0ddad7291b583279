#pragma once

namespace furrow {

class Transform;

// What the follow cameras read of the vehicle an anchor belongs to: its speed, brake pedal
// and steering, from the vehicle's drive adapter. All zero for an anchor on no vehicle.
struct VehicleSpeedProbe {
    float speedKmh = 0.0f;
    float brake = 0.0f;   // 0..1
    float steer = 0.0f;   // -1 left .. +1 right

    static VehicleSpeedProbe Of(const Transform& anchor);
};

}  // namespace furrow
