#pragma once
#include "platform/content/field_table.h"
#include "platform/scene/ref.h"
#include "platform/vehicle/wheel_collider.h"

namespace furrow {

// A pair of wheels and what the driver's controls do to them.
struct Axle {
    Ref<WheelCollider> leftWheel;
    Ref<WheelCollider> rightWheel;
    bool powered = false;
    bool steered = false;
    bool handbrake = false;
    float steerFactor = 1.0f;    // share of the vehicle's steering lock (negative: rear steer)
    float brakeShare = 0.5f;     // share of the brake torque
    float antiRoll = 0.0f;       // N per m of compression difference; 0 = sized for the spring

    static void Describe(FieldTable<Axle>& t) {
        t.Field("leftWheel", &Axle::leftWheel)
            .Field("rightWheel", &Axle::rightWheel)
            .Field("powered", &Axle::powered)
            .Field("steered", &Axle::steered)
            .Field("handbrake", &Axle::handbrake)
            .Field("steerFactor", &Axle::steerFactor)
            .Field("brakeShare", &Axle::brakeShare)
            .Field("antiRoll", &Axle::antiRoll);
    }
};

}  // namespace furrow
