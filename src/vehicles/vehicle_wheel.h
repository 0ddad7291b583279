#pragma once
#include "platform/content/field_table.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace furrow {

class WheelCollider;

// The visible wheel of one physics wheel. It sits on the wheel's object, loads the wheel
// model under a holder of its own and keeps the holder on the physics wheel's centre,
// turned by its steering and spin.
class VehicleWheel : public Component {
public:
    float wheel_scale = 0.65f;
    bool reverse_Y_wheel = false;  // the mirrored wheel of the other side
    Ref<GameObject> currWheel;
    int currWheelID = 1;

    static constexpr int kWheelLayer = 12;

    static void Describe(FieldTable<VehicleWheel>& t);

    void Awake() override;
    void LateUpdate() override;
    // Places the model on the physics wheel now (after a teleport, in tests).
    void FollowWheel();

private:
    Ref<WheelCollider> wheel_;
    Ref<GameObject> holder_;
};

}  // namespace furrow
