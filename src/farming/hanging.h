#pragma once
#include "platform/content/field_table.h"
#include "platform/scene/component.h"

namespace furrow {

// Something hanging in the world (a sign on a chain, a lamp on a hook) that swings from side
// to side about its own z axis, between -hang_angle/2 and +hang_angle/2, the swing dying
// away slowly.
//   { "type": "Hanging", "hang": true, "hang_angle": 50 }
class Hanging : public Component {
public:
    bool hang = false;
    float hang_angle = 50.0f;  // degrees, the full width of the swing

    static constexpr float kDecay = 0.05f;       // per second, towards rest
    static constexpr float kSwingRate = 1.5f;    // times the angle, degrees per second

    static void Describe(FieldTable<Hanging>& t);
    // The swing's roll at this game time for this width (degrees).
    static float Roll(double time, float angle);

    void Update() override;
};

}  // namespace furrow
