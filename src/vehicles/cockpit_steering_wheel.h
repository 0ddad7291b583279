#pragma once
#include "platform/content/field_table.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace furrow {

class WheelCollider;

// The steering wheel in the cab: turns about its own +z axis (the steering column, away
// from the driver) by `ratio` times the steering angle of a steered road wheel, clockwise
// as the driver sees it when the wheels turn right. Content:
//   { "node": "Interior/SteeringWheel",
//     "components": [{ "type": "CockpitSteeringWheel", "wheel": "@Wheels/WheelFL", "ratio": 12 }] }
class CockpitSteeringWheel : public Component {
public:
    Ref<WheelCollider> wheel;
    float ratio = 12.0f;

    static void Describe(FieldTable<CockpitSteeringWheel>& t);

    void Awake() override;
    void LateUpdate() override;
    // Degrees clockwise from rest, as the driver sees it.
    float angle() const { return angle_; }

private:
    glm::quat rest_{1.0f, 0.0f, 0.0f, 0.0f};
    float angle_ = 0.0f;
};

}  // namespace furrow
